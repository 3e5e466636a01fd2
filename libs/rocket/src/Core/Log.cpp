#include <Rocket/Core/Core.h>
#include <Rocket/Core/Log.h>
#include <Rocket/Core/SystemInterface.h>

#include <array>
#include <cstdarg>
#include <cstdio>

namespace Rocket::Core
{
namespace
{

void WriteToStandardError(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
}

} // namespace

void Log::Message(Type type, const char* format, ...)
{
    std::array<char, 1024> message{};
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message.data(), message.size(), format, arguments);
    va_end(arguments);

    if (SystemInterface* system = GetSystemInterface())
    {
        system->LogMessage(type, message.data());
    }
    else
    {
        WriteToStandardError(message.data());
    }
}

bool SystemInterface::LogMessage(Log::Type, const String& message)
{
    WriteToStandardError(message.CString());
    return true;
}

} // namespace Rocket::Core
