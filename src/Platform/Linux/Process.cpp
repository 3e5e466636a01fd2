#include "Platform/System.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

std::string Platform::GetNativeModulePath()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

std::string Platform::GetModulePath()
{
    std::string path = GetNativeModulePath();
    std::ranges::replace(path, '/', '\\');
    return path;
}

bool Platform::IsDebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;)
    {
        if (word == "TracerPid:")
        {
            return status >> word && word != "0";
        }
    }
    return false;
}

void Platform::SignalDebugger()
{
    if (!IsDebuggerAttached())
    {
        return;
    }
    // A debugger sees even an ignored signal, while a tracer such as strace passes it on and must not kill the game.
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTRAP, &ignore, &previous);
    raise(SIGTRAP);
    sigaction(SIGTRAP, &previous, nullptr);
}

void Platform::RaiseThreadPriority()
{
    constexpr int kRaisedNiceness = -10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kRaisedNiceness);
}
