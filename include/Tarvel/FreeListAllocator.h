#pragma once

#include <Tarvel/Allocator.h>
#include <Tarvel/Singleton.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

class CFreeBlockIndex;

/// The engine heap: first fit over a list of free blocks in address order. Once the list is long, an index of it on the
/// process heap finds the block that allocating takes, and the neighbours of a block that is freed, at a cost that
/// doesn't grow with the number of holes. Not thread-safe.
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

    /// Why the free list, or its index, is not as allocating and freeing keep them: a block outside the area, out of
    /// address order or touching the one before it, a count of blocks or of used memory that the list doesn't bear
    /// out, or an index that doesn't mirror the list (see CFreeBlockIndex::Check). Empty when all is sound. It walks
    /// every free block, so it is for tests and the debugger, not for each allocation.
    std::string Check() const;

private:
    /// The free block before the one that fits, and that one; a null block when none fits.
    std::pair<std::byte*, std::byte*> FindFirstFit(std::uint64_t size, std::uint8_t alignment);
    /// The last free block that starts below the address; null when there is none.
    std::byte* FindLastBelow(const std::byte* address) const;
    void LinkAfter(std::byte* previous, std::byte* block);
    /// Notes that a block has left the list.
    void CountRemovedBlock();
    /// Adds a block that has just been linked to the index, building the index when the list has grown long.
    void IndexNewBlock(std::byte* block, std::uint64_t size);

    std::byte* m_freeBlocks = nullptr;
    std::uint64_t m_freeBlockCount = 0;
    /// Null until the list first holds `m_indexFrom` blocks and the process heap has room for it; kept from then on.
    std::unique_ptr<CFreeBlockIndex> m_index;
    /// A few dozen blocks; after the process heap refused the index, twice the fewest blocks that the list has held
    /// since, so that a new try comes only once as many blocks have been added as the try walks.
    std::uint64_t m_indexFrom;
};

/// Installs the engine heap, of the given size in bytes; the host's first call. A second call is reported and keeps
/// the first heap. When the memory can't be had, that is reported and no heap is installed.
extern "C" TARVEL_API void Tarvel_Init(std::uint64_t heapSize);
