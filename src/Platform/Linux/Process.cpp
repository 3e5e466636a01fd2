#include "Platform/System.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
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

void* Platform::AllocateHeapArea(std::size_t size)
{
    // A transparent huge page. Where the system gives them only on request, the advice asks; where it gives them
    // always or never, the advice changes nothing.
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    if (size == 0 || size > SIZE_MAX - kHugePage)
    {
        return std::malloc(size);
    }
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* area = std::aligned_alloc(kHugePage, rounded);
    if (area)
    {
        // Only advice: the area serves as well on small pages.
        madvise(area, rounded, MADV_HUGEPAGE);
    }
    return area;
}
