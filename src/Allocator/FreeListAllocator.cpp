#include <Tarvel/FreeListAllocator.h>

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <cstring>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace
{
constexpr std::uint8_t kHeaderSize = 16;

/// Stands at the start of every free block.
struct SFreeBlock
{
    std::uint64_t size;
    std::byte* next;
};

/// Stands right before every address handed out.
struct SAllocationHeader
{
    std::uint64_t blockSize;
    std::uint8_t adjustment;
};

static_assert(sizeof(SFreeBlock) == kHeaderSize && sizeof(SAllocationHeader) == kHeaderSize);

/// Blocks start at any address, so headers are copied rather than pointed at.
template <class Header>
Header Read(const std::byte* address)
{
    Header header;
    std::memcpy(&header, address, sizeof(header));
    return header;
}

template <class Header>
void Write(std::byte* address, const Header& header)
{
    ASAN_UNPOISON_MEMORY_REGION(address, sizeof(header));
    std::memcpy(address, &header, sizeof(header));
}

/// The distance from the block to the first aligned address that leaves room for a header.
std::uint8_t GetAdjustment(const std::byte* block, std::uint8_t alignment)
{
    const std::uintptr_t afterHeader = reinterpret_cast<std::uintptr_t>(block) + kHeaderSize;
    return static_cast<std::uint8_t>(kHeaderSize + (-afterHeader & (alignment - 1U)));
}
} // namespace

FreeListAllocator::FreeListAllocator(std::uint64_t size, void* start) : Allocator(size, start)
{
    if (TARVEL_CHECK(size > kHeaderSize, "allocator bad size"))
    {
        m_freeBlocks = static_cast<std::byte*>(start);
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
    // No block is larger than the area; leaving here also keeps the sum below from overflowing.
    if (alignment == 0 || size > m_size)
    {
        return nullptr;
    }

    std::byte* previous = nullptr;
    for (std::byte* block = m_freeBlocks; block;)
    {
        const auto free = Read<SFreeBlock>(block);
        const std::uint8_t adjustment = GetAdjustment(block, alignment);
        std::uint64_t total = size + adjustment;
        if (free.size < total)
        {
            previous = block;
            block = free.next;
            continue;
        }

        if (free.size - total <= kHeaderSize)
        {
            total = free.size;
            LinkAfter(previous, free.next);
        }
        else
        {
            Write(block + total, SFreeBlock{free.size - total, free.next});
            LinkAfter(previous, block + total);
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
    return nullptr;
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
    const std::byte* end = start + header.blockSize;
    // To AddressSanitizer the area is one live block; this lets it see a use after free within it.
    ASAN_POISON_MEMORY_REGION(address, header.blockSize - header.adjustment);

    std::byte* previous = nullptr;
    SFreeBlock freed{header.blockSize, m_freeBlocks};
    while (freed.next && freed.next < end)
    {
        previous = freed.next;
        freed.next = Read<SFreeBlock>(previous).next;
    }

    if (freed.next == end)
    {
        const auto following = Read<SFreeBlock>(end);
        freed = {freed.size + following.size, following.next};
    }
    if (previous && previous + Read<SFreeBlock>(previous).size == start)
    {
        freed.size += Read<SFreeBlock>(previous).size;
        Write(previous, freed);
    }
    else
    {
        Write(start, freed);
        LinkAfter(previous, start);
    }
    m_usedMemory -= header.blockSize;
    --m_numAllocations;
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
    void* area = std::malloc(heapSize);
    if (TARVEL_CHECK(area, "Could not allocate heap of size %" PRIu64, heapSize))
    {
        FreeListAllocator::SetInstance(new FreeListAllocator(heapSize, area));
    }
}
