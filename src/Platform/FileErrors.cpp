/*
 * Gives the engine's own file errors a category and a text, so that they travel as std::error_code
 * like those of the system.
 */
#include "Platform/System.h"

namespace
{
class CFileErrorCategory final : public std::error_category
{
public:
    const char* name() const noexcept override { return "file"; }

    std::string message(int error) const override
    {
        switch (static_cast<Platform::EFileError>(error))
        {
        case Platform::EFileError::Folder:
            return "it is a folder";
        case Platform::EFileError::NotRegular:
            return "it is no regular file, but a pipe, a socket or a device";
        case Platform::EFileError::TooLarge:
            return "it is larger than the engine reads";
        }
        return "unknown error";
    }
};
} // namespace

std::error_code Platform::MakeErrorCode(EFileError error)
{
    // Categories compare by address, so all codes must share this one object to compare equal.
    static const CFileErrorCategory category;
    return {static_cast<int>(error), category};
}
