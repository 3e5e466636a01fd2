#pragma once

#include <Rocket/Core/Export.h>

namespace Rocket::Core
{

class ROCKET_API Log
{
public:
    enum Type : int
    {
        LT_ALWAYS,
        LT_ERROR,
        LT_ASSERT,
        LT_WARNING,
        LT_INFO,
        LT_DEBUG,
        LT_MAX
    };

    /// Formats as printf does, up to 1023 bytes, for the system interface or, without one, the standard error.
    [[gnu::format(printf, 2, 3)]] static void Message(Type type, const char* format, ...);
};

} // namespace Rocket::Core
