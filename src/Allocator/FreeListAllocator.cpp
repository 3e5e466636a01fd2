#include <Tarvel/FreeListAllocator.h>

#include "Allocator/FreeBlockIndex.h"
#include "Platform/System.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace
{
using FreeBlock::AdjustmentFor;
using FreeBlock::kHeaderSize;
using FreeBlock::Read;
using FreeBlock::Write;
using SFreeBlock = FreeBlock::SHeader;

/// A list this long is indexed; walking a shorter one costs less than building the index.
constexpr std::uint64_t kIndexFrom = 64;

/// Stands right before every address handed out.
struct SAllocationHeader
{
    std::uint64_t blockSize;
    std::uint8_t adjustment;
};

static_assert(sizeof(SAllocationHeader) == kHeaderSize);

} // namespace

FreeListAllocator::FreeListAllocator(std::uint64_t size, void* start) : Allocator(size, start), m_indexFrom(kIndexFrom)
{
    if (TARVEL_CHECK(size > kHeaderSize, "allocator bad size"))
    {
        m_freeBlocks = static_cast<std::byte*>(start);
        m_freeBlockCount = 1;
        Write(m_freeBlocks, SFreeBlock{size, nullptr});
    }
}

FreeListAllocator::~FreeListAllocator()
{
    ASAN_UNPOISON_MEMORY_REGION(m_start, m_size);
    m_freeBlocks = nullptr;
}

void* FreeListAllocator::allocate(std::uint64_t size, std::uint8_t alignment)
{
    if (size == 0 || alignment == 0)
    {
        TARVEL_FAIL("allocator invalid size or alignment");
    }
    // No block is larger than the area; leaving here also keeps the sums below from overflowing.
    if (alignment == 0 || size > m_size)
    {
        return nullptr;
    }

    const auto [previous, block] = FindFirstFit(size, alignment);
    if (!block)
    {
        return nullptr;
    }
    const auto free = Read<SFreeBlock>(block);
    const std::uint8_t adjustment = AdjustmentFor(block, alignment);
    std::uint64_t total = size + adjustment;
    if (free.size - total <= kHeaderSize)
    {
        total = free.size;
        LinkAfter(previous, free.next);
        CountRemovedBlock();
        if (m_index)
        {
            m_index->Removed(block, previous, free.next);
        }
    }
    else
    {
        Write(block + total, SFreeBlock{free.size - total, free.next});
        LinkAfter(previous, block + total);
        if (m_index)
        {
            m_index->Removed(block, previous, block + total);
            m_index->Added(block + total, free.size - total);
        }
    }

    std::byte* address = block + adjustment;
    ASAN_UNPOISON_MEMORY_REGION(block, total);
    Write(address - kHeaderSize, SAllocationHeader{total, adjustment});
    m_usedMemory += total;
    ++m_numAllocations;
    if (reinterpret_cast<std::uintptr_t>(address) % alignment != 0)
    {
        TARVEL_FAIL("allocator: failed to adjust alignment");
    }
    return address;
}

void FreeListAllocator::deallocate(void* pointer)
{
    if (!TARVEL_CHECK(pointer, "can not deallocate null pointer"))
    {
        return;
    }
    auto* address = static_cast<std::byte*>(pointer);
    const auto header = Read<SAllocationHeader>(address - kHeaderSize);
    std::byte* start = address - header.adjustment;
    std::byte* end = start + header.blockSize;
    // To AddressSanitizer the area is one live block; this lets it see a use after free within it.
    ASAN_POISON_MEMORY_REGION(address, header.blockSize - header.adjustment);

    std::byte* previous = FindLastBelow(end);
    // The block that holds the freed memory from now on: the one before, when it ends where the freed block starts.
    const bool joinsLeft = previous && previous + Read<SFreeBlock>(previous).size == start;
    SFreeBlock freed{header.blockSize, previous ? Read<SFreeBlock>(previous).next : m_freeBlocks};
    if (freed.next == end)
    {
        const auto following = Read<SFreeBlock>(end);
        freed = {freed.size + following.size, following.next};
        CountRemovedBlock();
        if (m_index)
        {
            m_index->Removed(end, joinsLeft ? previous : start, following.next);
        }
    }
    if (joinsLeft)
    {
        freed.size += Read<SFreeBlock>(previous).size;
        Write(previous, freed);
        if (m_index)
        {
            m_index->Grown(previous, freed.size);
        }
    }
    else
    {
        Write(start, freed);
        LinkAfter(previous, start);
        ++m_freeBlockCount;
        IndexNewBlock(start, freed.size);
    }
    m_usedMemory -= header.blockSize;
    --m_numAllocations;
}

std::pair<std::byte*, std::byte*> FreeListAllocator::FindFirstFit(std::uint64_t size, std::uint8_t alignment)
{
    const auto fits = [size, alignment](const std::byte* block, std::uint64_t blockSize) {
        return blockSize >= size + AdjustmentFor(block, alignment);
    };
    if (m_index)
    {
        std::byte* found = m_index->FirstFit(
            size, alignment, [&fits](const CFreeBlockIndex::SBlock& block) { return fits(block.address, block.size); });
        return {found ? m_index->Before(found) : nullptr, found};
    }
    std::byte* previous = nullptr;
    for (std::byte* block = m_freeBlocks; block; block = Read<SFreeBlock>(block).next)
    {
        if (fits(block, Read<SFreeBlock>(block).size))
        {
            return {previous, block};
        }
        previous = block;
    }
    return {previous, nullptr};
}

std::byte* FreeListAllocator::FindLastBelow(const std::byte* address) const
{
    if (m_index)
    {
        return m_index->Before(address);
    }
    std::byte* previous = nullptr;
    for (std::byte* block = m_freeBlocks; block && block < address; block = Read<SFreeBlock>(block).next)
    {
        previous = block;
    }
    return previous;
}

void FreeListAllocator::IndexNewBlock(std::byte* block, std::uint64_t size)
{
    if (m_index)
    {
        m_index->Added(block, size);
        return;
    }
    if (m_freeBlockCount < m_indexFrom)
    {
        return;
    }
    try
    {
        auto index = std::make_unique<CFreeBlockIndex>(static_cast<std::byte*>(m_start), m_size);
        for (std::byte* listed = m_freeBlocks; listed; listed = Read<SFreeBlock>(listed).next)
        {
            index->Added(listed, Read<SFreeBlock>(listed).size);
        }
        m_index = std::move(index);
    }
    catch (const std::bad_alloc&)
    {
        // Without room on the process heap for the index the list is walked, until it has twice as many blocks as the
        // fewest that it holds from now on.
        m_indexFrom = 2 * m_freeBlockCount;
    }
}

void FreeListAllocator::CountRemovedBlock()
{
    --m_freeBlockCount;
    if (!m_index)
    {
        m_indexFrom = std::max(kIndexFrom, std::min(m_indexFrom, 2 * m_freeBlockCount));
    }
}

std::string FreeListAllocator::Check() const
{
    const auto* start = static_cast<const std::byte*>(m_start);
    const auto offset = [start](const std::byte* block) { return std::to_string(block - start); };
    std::vector<CFreeBlockIndex::SBlock> listed;
    std::uint64_t freeBytes = 0;
    const std::byte* previousEnd = nullptr;
    for (std::byte* block = m_freeBlocks; block; block = Read<SFreeBlock>(block).next)
    {
        const auto free = Read<SFreeBlock>(block);
        const auto at = static_cast<std::uint64_t>(block - start);
        if (block < start || at > m_size || free.size < kHeaderSize || free.size > m_size - at)
        {
            return "the free block at offset " + offset(block) + " of " + std::to_string(free.size) +
                   " bytes is not inside the area";
        }
        if (previousEnd && block <= previousEnd)
        {
            return "the free block at offset " + offset(block) + " does not follow the one before it with a gap";
        }
        if (listed.size() == m_freeBlockCount)
        {
            return "the list holds more than its " + std::to_string(m_freeBlockCount) + " blocks";
        }
        listed.push_back({block, free.size});
        freeBytes += free.size;
        previousEnd = block + free.size;
    }
    if (listed.size() != m_freeBlockCount)
    {
        return "the list holds " + std::to_string(listed.size()) + " blocks, not " + std::to_string(m_freeBlockCount);
    }
    if (freeBytes + m_usedMemory != m_size)
    {
        return "the free blocks hold " + std::to_string(freeBytes) + " bytes beside " + std::to_string(m_usedMemory) +
               " in use, in an area of " + std::to_string(m_size);
    }
    const std::string index = m_index ? m_index->Check(listed) : std::string();
    return index.empty() ? index : "the index: " + index;
}

void FreeListAllocator::LinkAfter(std::byte* previous, std::byte* block)
{
    if (previous)
    {
        Write(previous, SFreeBlock{Read<SFreeBlock>(previous).size, block});
    }
    else
    {
        m_freeBlocks = block;
    }
}

void Tarvel_Init(std::uint64_t heapSize)
{
    if (!FreeListAllocator::CheckVacant())
    {
        return;
    }
    void* area = heapSize <= SIZE_MAX ? Platform::AllocateHeapArea(static_cast<std::size_t>(heapSize)) : nullptr;
    if (TARVEL_CHECK(area, "Could not allocate heap of size %" PRIu64, heapSize))
    {
        FreeListAllocator::SetInstance(new FreeListAllocator(heapSize, area));
    }
}
