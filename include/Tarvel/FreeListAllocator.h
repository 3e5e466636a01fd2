#pragma once

#include <Tarvel/Allocator.h>
#include <Tarvel/Singleton.h>

#include <cstddef>

/// The engine heap: first fit over a list of free blocks in address order. Allocating and freeing both walk that
/// list, so their cost grows with the number of holes. Not thread-safe.
class TARVEL_API FreeListAllocator final : public Allocator, public CSingleton<FreeListAllocator, CNoDefaultConstructor>
{
public:
    /// An area of 16 bytes or less is reported, and gives a heap that hands out nothing.
    FreeListAllocator(std::uint64_t size, void* start);
    ~FreeListAllocator() override;
    FreeListAllocator(const FreeListAllocator&) = delete;
    FreeListAllocator& operator=(const FreeListAllocator&) = delete;

    /// Reports a size or an alignment of 0.
    void* allocate(std::uint64_t size, std::uint8_t alignment) override;

    /// Reports a null pointer.
    void deallocate(void* pointer) override;

private:
    void LinkAfter(std::byte* previous, std::byte* block);

    std::byte* m_freeBlocks = nullptr;
};

/// Installs the engine heap, of the given size in bytes; the host's first call. A second call is reported and keeps
/// the first heap. When the memory can't be had, that is reported and no heap is installed.
extern "C" TARVEL_API void Tarvel_Init(std::uint64_t heapSize);
