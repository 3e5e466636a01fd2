#pragma once

#include <Tarvel/FreeListAllocator.h>

#include <cstddef>
#include <new>

/// Room for `count` elements, aligned to at least 4. A missing or exhausted heap, or a size that overflows, is
/// reported and throws std::bad_alloc.
TARVEL_API void* AllocateOrThrow(Allocator* heap, std::size_t count, std::size_t elementSize, std::size_t alignment);

/// Lets standard containers allocate from the installed instance of the allocator class Strategy. Exported so that
/// types instantiated over it, such as the string wrapper, keep their type information visible to games.
template <class T, class Strategy = FreeListAllocator>
class TARVEL_API allocator_with_strategy
{
public:
    using value_type = T;

    allocator_with_strategy() = default;

    template <class Other>
    allocator_with_strategy(const allocator_with_strategy<Other, Strategy>& /*other*/) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        // T is a pointer type for containers of pointers, which is what is meant.
        // NOLINTNEXTLINE(bugprone-sizeof-expression)
        return static_cast<T*>(AllocateOrThrow(Strategy::GetInstance(), count, sizeof(T), alignof(T)));
    }

    void deallocate(T* pointer, std::size_t /*count*/) noexcept { Strategy::GetInstance()->deallocate(pointer); }

    bool operator==(const allocator_with_strategy&) const = default;
};

/// Puts the objects of a class on the engine heap. A larger derived class that doesn't repeat this line is reported
/// whenever it is created, and still gets a block of its own size and alignment. Leaves the access public.
#define TARVEL_HEAP_OPERATORS(Class)                                                                                   \
public:                                                                                                                \
    static void* operator new(std::size_t size, std::align_val_t alignment)                                            \
    {                                                                                                                  \
        if (size != sizeof(Class))                                                                                     \
        {                                                                                                              \
            TARVEL_FAIL("Invalid Size Requested");                                                                     \
        }                                                                                                              \
        return AllocateOrThrow(FreeListAllocator::GetInstance(), 1, size, static_cast<std::size_t>(alignment));        \
    }                                                                                                                  \
    static void* operator new(std::size_t size)                                                                        \
    {                                                                                                                  \
        return operator new(size, std::align_val_t(alignof(std::max_align_t)));                                        \
    }                                                                                                                  \
    static void operator delete(void* pointer)                                                                         \
    {                                                                                                                  \
        FreeListAllocator::GetInstance()->deallocate(pointer);                                                         \
    }
