#include "support/ProcessHeap.h"

#include <dlfcn.h>

#include <cstdint>
#include <new>

namespace
{
thread_local std::size_t requests = 0;
thread_local std::size_t refused = 0;
/// Requests of at least this many bytes are refused, once `passing` of them have been let through.
thread_local std::size_t refusedFrom = SIZE_MAX;
thread_local std::size_t passing = 0;

using New = void* (*)(std::size_t);

/// The operator new that follows this program's in the search order.
New GetNextNew()
{
    static const auto next = reinterpret_cast<New>(dlsym(RTLD_NEXT, "_Znwm"));
    return next;
}
} // namespace

#ifdef __SANITIZE_ADDRESS__
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" [[gnu::visibility("default")]] void __sanitizer_malloc_hook(const volatile void* /*block*/,
                                                                       std::size_t /*size*/)
{
    ++requests;
}
#endif

// What this operator new hands out, the next one's operator delete frees.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    const New next = GetNextNew();
    const bool refuse = size >= refusedFrom && passing == 0;
    if (size >= refusedFrom && passing > 0)
    {
        --passing;
    }
    if (refuse || !next)
    {
        ++requests;
        ++refused;
        throw std::bad_alloc();
    }
#ifndef __SANITIZE_ADDRESS__
    // The sanitizer's hook counts what the next one allocates.
    ++requests;
#endif
    return next(size);
}

std::size_t ProcessHeap::GetRequests()
{
    return requests;
}

std::size_t ProcessHeap::GetRefused()
{
    return refused;
}

void ProcessHeap::SetRefusing(bool refuse)
{
    RefuseFrom(refuse ? 0 : SIZE_MAX);
}

void ProcessHeap::RefuseFrom(std::size_t size, std::size_t passed)
{
    refusedFrom = size;
    passing = passed;
}
