#pragma once

#include <Rocket/Core/Export.h>
#include <Rocket/Core/Log.h>
#include <Rocket/Core/String.h>

namespace Rocket::Core
{

/// The host's clock and log.
class ROCKET_API SystemInterface
{
public:
    virtual ~SystemInterface() = default;

    /// Seconds since the host started.
    virtual float GetElapsedTime() = 0;
    /// Returns true to go on. Unless overridden, writes the message to the standard error.
    virtual bool LogMessage(Log::Type type, const String& message);
};

} // namespace Rocket::Core
