#pragma once

#include "Allocator/FreeBlock.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// The free blocks of one heap, found by where they lie. The area is cut into buckets of 4 KiB; each bucket knows the
/// first and the last free block that start in it and bounds on the room of the largest, buckets that hold a block
/// are marked in a bitmap of a few levels, and groups of 16 buckets, of 16 groups and so on carry bounds too. For the
/// blocks between a bucket's first and last the index walks the heap's own list, in the heap's area. So finding the
/// block before an address, and telling the index of a change, cost at most a walk of one bucket's blocks (a few as a
/// rule, and no more than 4 KiB allows) and a fixed number of steps for each level, whatever the number of free
/// blocks. A first-fit search costs as much for each bucket that it looks into: the one that fits, and those whose
/// bound was too high, which it makes exact.
///
/// The room of a block is what is left of it past the adjustment to an alignment, so that a search at that alignment
/// skips every block that can't hold what it asks for, wherever the block starts. There are bounds for the alignments
/// of 1, 8 and 16, which the engine asks for; a search at any other alignment goes by the bounds of the largest of
/// these below it, and looks again into a bucket whose block is at most the difference too short. The index takes its
/// memory when it is built, about 29 bytes for each bucket, and nothing afterwards.
///
/// Its searches read the list, which must then be whole; telling it of a change reads nothing of the list.
class CFreeBlockIndex
{
public:
    struct SBlock
    {
        std::byte* address = nullptr;
        std::uint64_t size = 0;
    };

    static constexpr std::uint64_t kBucketSize = 4096;

    /// Over an area that holds no free block yet. Throws std::bad_alloc when the process heap has no room for it.
    CFreeBlockIndex(std::byte* start, std::uint64_t size);

    /// The block has joined the list.
    void Added(std::byte* block, std::uint64_t size);
    /// The block, in the list, has grown to `size` without moving.
    void Grown(const std::byte* block, std::uint64_t size);
    /// The block has left the list, where it lay between `previous` and `next`, either of which may be null. `previous`
    /// may be a block freed in its place that the index is told of next.
    void Removed(const std::byte* block, const std::byte* previous, const std::byte* next);

    /// The last free block that starts below the address; null when there is none.
    std::byte* Before(const std::byte* address) const;

    /// The first block, in address order, with room for `size` bytes at the alignment for which `fits(block)` holds;
    /// null when there is none. `fits` tells whether the block holds the size at the alignment. A search that finds no
    /// fit in a bucket or group makes its bound exact, so that the next one skips it.
    template <class Fits>
    std::byte* FirstFit(std::uint64_t size, std::uint8_t alignment, const Fits& fits)
    {
        const std::size_t kind = BoundKindOf(alignment);
        const std::vector<std::vector<std::uint64_t>>& bounds = m_bounds[kind];
        const std::size_t top = bounds.size() - 1;
        for (std::size_t node = 0; node < bounds[top].size(); ++node)
        {
            if (bounds[top][node] >= size)
            {
                if (std::byte* found = Find(kind, top, node, size, fits))
                {
                    return found;
                }
            }
        }
        return nullptr;
    }

    /// Why the index doesn't stand for the blocks of the list, given in address order: a bucket whose first or last
    /// block is not that of the list in it, a bucket marked that holds none or the other way round, or a bound below
    /// the largest room beneath it at its alignment. Empty when it is sound. It visits every bucket.
    std::string Check(std::span<const SBlock> listed) const;

private:
    /// A test's way to put in the faults that Check must find, which no sequence of operations makes.
    friend struct SFreeBlockIndexFaults;

    static constexpr std::size_t kNone = SIZE_MAX;
    /// In `SBucket`, a bucket without a free block.
    static constexpr std::uint16_t kNoBlock = UINT16_MAX;
    static constexpr std::size_t kBoundFanOut = 16;
    static constexpr std::size_t kMarkBits = 64;

    /// The alignments that the bounds are kept for, each kind of bound at its index.
    static constexpr std::array<std::uint8_t, 3> kBoundAlignments{1, 8, 16};

    /// The bounds that a search at the alignment goes by: those of the largest of kBoundAlignments not above it. A
    /// block that has room at an alignment has at least as much at each below it.
    static std::size_t BoundKindOf(std::uint8_t alignment)
    {
        std::size_t kind = 0;
        while (kind + 1 < kBoundAlignments.size() && kBoundAlignments[kind + 1] <= alignment)
        {
            ++kind;
        }
        return kind;
    }

    /// What a block of the size holds at the kind's alignment.
    static std::uint64_t RoomOf(std::size_t kind, const std::byte* block, std::uint64_t size)
    {
        const std::uint8_t adjustment = FreeBlock::AdjustmentFor(block, kBoundAlignments[kind]);
        return size > adjustment ? size - adjustment : 0;
    }

    std::size_t BucketOf(const std::byte* address) const
    {
        return static_cast<std::size_t>(static_cast<std::uint64_t>(address - m_start) / kBucketSize);
    }
    /// Where in its bucket the free block lies.
    std::uint16_t OffsetOf(const std::byte* block) const
    {
        return static_cast<std::uint16_t>(static_cast<std::uint64_t>(block - m_start) % kBucketSize);
    }
    /// Null for kNoBlock.
    std::byte* BlockAt(std::size_t bucket, std::uint16_t offset) const
    {
        return offset == kNoBlock ? nullptr : m_start + bucket * kBucketSize + offset;
    }
    std::byte* FirstIn(std::size_t bucket) const { return BlockAt(bucket, m_buckets[bucket].first); }
    std::byte* LastIn(std::size_t bucket) const { return BlockAt(bucket, m_buckets[bucket].last); }
    static SBlock Read(std::byte* block) { return {block, FreeBlock::Read<FreeBlock::SHeader>(block).size}; }
    static std::byte* Next(const std::byte* block) { return FreeBlock::Read<FreeBlock::SHeader>(block).next; }

    /// The first block of the node's buckets that fits, at the given level of the kind's bounds (0 for a bucket). The
    /// node's bound is at least `size`; when nothing beneath it fits, the bound becomes exact.
    template <class Fits>
    std::byte* Find(std::size_t kind, std::size_t level, std::size_t node, std::uint64_t size, const Fits& fits)
    {
        std::vector<std::vector<std::uint64_t>>& bounds = m_bounds[kind];
        std::uint64_t largest = 0;
        if (level == 0)
        {
            const std::byte* last = LastIn(node);
            for (std::byte* block = FirstIn(node); block; block = block == last ? nullptr : Next(block))
            {
                const SBlock found = Read(block);
                const std::uint64_t room = RoomOf(kind, block, found.size);
                if (room >= size && fits(found))
                {
                    return block;
                }
                largest = std::max(largest, room);
            }
        }
        else
        {
            const std::vector<std::uint64_t>& below = bounds[level - 1];
            const std::size_t first = node * kBoundFanOut;
            const std::size_t end = std::min(first + kBoundFanOut, below.size());
            for (std::size_t child = first; child < end; ++child)
            {
                if (below[child] >= size)
                {
                    if (std::byte* found = Find(kind, level - 1, child, size, fits))
                    {
                        return found;
                    }
                }
            }
            largest = *std::max_element(below.begin() + static_cast<std::ptrdiff_t>(first),
                                        below.begin() + static_cast<std::ptrdiff_t>(end));
        }
        bounds[level][node] = largest;
        return nullptr;
    }

    /// Why the kind's bounds don't bound the largest room of each bucket, given in bucket order; empty when they do.
    std::string CheckBounds(std::size_t kind, std::vector<std::uint64_t> largest) const;

    /// The last marked bucket below the given one; kNone when there is none.
    std::size_t MarkedBefore(std::size_t bucket) const;
    void Mark(std::size_t bucket);
    void Unmark(std::size_t bucket);

    std::byte* m_start;
    /// The offsets in a bucket of its first and last free blocks; both are kNoBlock when it holds none.
    struct SBucket
    {
        std::uint16_t first = kNoBlock;
        std::uint16_t last = kNoBlock;
    };

    std::vector<SBucket> m_buckets;
    /// Level 0 has a bit for each bucket that holds a free block; each level above, a bit for each word below it that
    /// is not 0. The top level is one word.
    std::vector<std::vector<std::uint64_t>> m_marks;
    /// For each of kBoundAlignments, levels of bounds on the room at that alignment. Level 0 bounds each bucket's
    /// blocks; each level above, 16 of the level below it. The top level has 16 at most. A bound is never below the
    /// largest room beneath it, and exact after a search of its kind that found nothing there.
    std::array<std::vector<std::vector<std::uint64_t>>, kBoundAlignments.size()> m_bounds;
};
