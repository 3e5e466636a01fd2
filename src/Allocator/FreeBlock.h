#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

/// What the engine heap keeps in its own area: the header at the start of every free block, which the heap and the
/// index of its free blocks both read.
namespace FreeBlock
{
/// Of the free block's header, and of the header before every address handed out.
inline constexpr std::uint8_t kHeaderSize = 16;

/// Stands at the start of every free block. The blocks form a list in address order, and none is smaller than its
/// header, so no two of them start within 16 bytes of each other.
struct SHeader
{
    std::uint64_t size;
    std::byte* next;
};

static_assert(sizeof(SHeader) == kHeaderSize);

/// Blocks start at any address, so headers are copied rather than pointed at.
template <class Header>
Header Read(const std::byte* address)
{
    Header header;
    std::memcpy(&header, address, sizeof(header));
    return header;
}

/// The distance from a block to the first address at the alignment, a power of two, that leaves room for a header
/// before it: from 16 to 16 plus the alignment less one.
inline std::uint8_t AdjustmentFor(const std::byte* block, std::uint8_t alignment)
{
    const std::uintptr_t afterHeader = reinterpret_cast<std::uintptr_t>(block) + kHeaderSize;
    return static_cast<std::uint8_t>(kHeaderSize + (-afterHeader & (alignment - 1U)));
}

template <class Header>
void Write(std::byte* address, const Header& header)
{
    ASAN_UNPOISON_MEMORY_REGION(address, sizeof(header));
    std::memcpy(address, &header, sizeof(header));
}
} // namespace FreeBlock
