#pragma once

#include <cerrno>
#include <system_error>

namespace Platform
{
/// The error of the last system call that failed on this thread.
inline std::error_code LastError()
{
    return {errno, std::generic_category()};
}
} // namespace Platform
