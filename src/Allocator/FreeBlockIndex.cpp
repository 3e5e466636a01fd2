/*
 * Finds free blocks by address without walking the heap's whole list. The area is cut into
 * buckets, each naming its first and last free block; levels of marks tell which buckets hold one,
 * and levels of bounds limit from above the room to be found at several alignments. The heap
 * reports its changes through Added, Grown and Removed, and Before answers from buckets and marks.
 * Bounds may be too high but must not be too low. Check compares all of this with the list.
 */
#include "Allocator/FreeBlockIndex.h"

#include <bit>

namespace
{
/// The number of entries of a level above one of `count`, for the given fan-out.
std::size_t LevelAbove(std::size_t count, std::size_t fanOut)
{
    // Rounds up: with a fan-out of 64, 64 entries need 1 above them and 65 need 2.
    return (count + fanOut - 1) / fanOut;
}

/// Of a word that is not 0.
std::size_t HighestBit(std::uint64_t word)
{
    // For 40, which is 101000 in binary, the width is 6 and the result 5.
    return static_cast<std::size_t>(std::bit_width(word)) - 1;
}
} // namespace

CFreeBlockIndex::CFreeBlockIndex(std::byte* start, std::uint64_t size) : m_start(start)
{
    // A last, partial bucket counts as a whole one. Adding the remainder test, not kBucketSize -
    // 1, keeps sizes near the top of the range from overflowing.
    const auto buckets = static_cast<std::size_t>(size / kBucketSize + (size % kBucketSize != 0));
    m_buckets.assign(buckets, SBucket{});
    std::size_t count = buckets;
    // Even a single bucket gets one level of marks. The levels end with one word, so a search that
    // climbs to the top has seen all buckets.
    do
    {
        count = LevelAbove(count, kMarkBits);
        m_marks.emplace_back(count, 0);
    } while (count > 1);
    for (std::vector<std::vector<std::uint64_t>>& bounds : m_bounds)
    {
        count = buckets;
        bounds.emplace_back(count, 0);
        // Unlike the marks, the bounds stop at up to kBoundFanOut entries, not at one.
        while (count > kBoundFanOut)
        {
            count = LevelAbove(count, kBoundFanOut);
            bounds.emplace_back(count, 0);
        }
    }
}

void CFreeBlockIndex::Added(std::byte* block, std::uint64_t size)
{
    const std::size_t bucket = BucketOf(block);
    SBucket& ends = m_buckets[bucket];
    const std::uint16_t offset = OffsetOf(block);
    if (ends.first == kNoBlock)
    {
        ends = {offset, offset};
        Mark(bucket);
    }
    else
    {
        // The new block may lie before, between or after those already in the bucket.
        ends.first = std::min(ends.first, offset);
        ends.last = std::max(ends.last, offset);
    }
    Grown(block, size);
}

// Raises the bounds to the block's room, and never lowers one. A block counts for the bucket in
// which it starts, even if it reaches into later ones.
void CFreeBlockIndex::Grown(const std::byte* block, std::uint64_t size)
{
    for (std::size_t kind = 0; kind < m_bounds.size(); ++kind)
    {
        const std::uint64_t room = RoomOf(kind, block, size);
        std::size_t node = BucketOf(block);
        for (std::vector<std::uint64_t>& level : m_bounds[kind])
        {
            // Stopping here relies on no bound being lower than those beneath it. With bounds of
            // 100, 500 and 900 from the bottom up, a room of 300 changes only the first.
            if (level[node] >= room)
            {
                break;
            }
            level[node] = room;
            node /= kBoundFanOut;
        }
    }
}

// The neighbours are the removed block's own in the list, null at its ends. They give the bucket
// its new first and last block without a walk.
void CFreeBlockIndex::Removed(const std::byte* block, const std::byte* previous, const std::byte* next)
{
    // The bounds stay as they are: a search that finds them too high makes them exact.
    const std::size_t bucket = BucketOf(block);
    SBucket& ends = m_buckets[bucket];
    const auto inBucket = [this, bucket](const std::byte* neighbour) {
        return neighbour && BucketOf(neighbour) == bucket;
    };
    const std::uint16_t offset = OffsetOf(block);
    if (ends.first == offset)
    {
        ends.first = inBucket(next) ? OffsetOf(next) : kNoBlock;
    }
    if (ends.last == offset)
    {
        // The next block is asked first because it has the higher address. With A, B and C in a
        // bucket, removing C makes B the last and leaves A the first.
        ends.last = inBucket(next) ? OffsetOf(next) : inBucket(previous) ? OffsetOf(previous) : kNoBlock;
    }
    if (ends.first == kNoBlock || ends.last == kNoBlock)
    {
        ends = {};
        Unmark(bucket);
    }
}

// Finds the last free block that starts below the address, or null. It follows the list inside a
// bucket, so list and index must agree when it is called.
std::byte* CFreeBlockIndex::Before(const std::byte* address) const
{
    if (address <= m_start)
    {
        return nullptr;
    }
    // The address may be the end of the area.
    const std::size_t bucket = BucketOf(address - 1);
    if (std::byte* last = LastIn(bucket); last && last < address)
    {
        return last;
    }
    if (std::byte* block = FirstIn(bucket); block && block < address)
    {
        // The bucket's last block lies at or past the address, so the walk ends inside the bucket.
        for (std::byte* next = Next(block); next < address; next = Next(next))
        {
            block = next;
        }
        return block;
    }
    // Nothing in this bucket lies below the address, so the answer is the last block of the
    // nearest earlier bucket that has one.
    const std::size_t marked = MarkedBefore(bucket);
    return marked == kNone ? nullptr : LastIn(marked);
}

// Climbs until a word has a mark before the position, then descends along the highest marks. With
// 64 marks to a word and only bucket 5 marked, a search from 130 finds nothing in word 2, climbs
// to position 2, finds the mark of word 0 there, and descends to bit 5 of that word.
std::size_t CFreeBlockIndex::MarkedBefore(std::size_t bucket) const
{
    std::size_t position = bucket;
    for (std::size_t level = 0; level < m_marks.size(); ++level, position /= kMarkBits)
    {
        // Keeps only the marks before the position; for the first bit of a word that is none, and
        // the search climbs.
        const std::uint64_t below = (std::uint64_t{1} << (position % kMarkBits)) - 1;
        const std::uint64_t word = m_marks[level][position / kMarkBits] & below;
        if (word == 0)
        {
            continue;
        }
        position = position / kMarkBits * kMarkBits + HighestBit(word);
        while (level-- > 0)
        {
            // A mark above stands for a word that isn't 0, as HighestBit requires.
            position = position * kMarkBits + HighestBit(m_marks[level][position]);
        }
        return position;
    }
    return kNone;
}

void CFreeBlockIndex::Mark(std::size_t bucket)
{
    std::size_t position = bucket;
    for (std::vector<std::uint64_t>& level : m_marks)
    {
        std::uint64_t& word = level[position / kMarkBits];
        const bool wasEmpty = word == 0;
        word |= std::uint64_t{1} << (position % kMarkBits);
        // A word that already had a mark is itself marked on the level above, so nothing further
        // up changes.
        if (!wasEmpty)
        {
            return;
        }
        position /= kMarkBits;
    }
}

void CFreeBlockIndex::Unmark(std::size_t bucket)
{
    std::size_t position = bucket;
    for (std::vector<std::uint64_t>& level : m_marks)
    {
        std::uint64_t& word = level[position / kMarkBits];
        word &= ~(std::uint64_t{1} << (position % kMarkBits));
        // The word still holds another mark, so its own mark above must stay.
        if (word != 0)
        {
            return;
        }
        position /= kMarkBits;
    }
}

// Returns a description of the first mismatch, or an empty string. The list must be in address
// order, because the first and last block of a bucket are taken from the order in which they come.
std::string CFreeBlockIndex::Check(std::span<const SBlock> listed) const
{
    const auto at = [](std::size_t bucket) { return "the bucket at offset " + std::to_string(bucket * kBucketSize); };
    // Each bucket's first and last blocks, and its largest room of each kind, from the list.
    std::array<std::vector<std::uint64_t>, kBoundAlignments.size()> largest;
    largest.fill(std::vector<std::uint64_t>(m_buckets.size(), 0));
    std::vector<const std::byte*> first(m_buckets.size(), nullptr);
    std::vector<const std::byte*> last(m_buckets.size(), nullptr);
    for (const SBlock& block : listed)
    {
        // Tested before the bucket number is used as an index into the vectors.
        if (block.address < m_start || BucketOf(block.address) >= m_buckets.size())
        {
            return "a free block lies outside the area of the index";
        }
        const std::size_t bucket = BucketOf(block.address);
        if (!first[bucket])
        {
            first[bucket] = block.address;
        }
        last[bucket] = block.address;
        for (std::size_t kind = 0; kind < largest.size(); ++kind)
        {
            largest[kind][bucket] = std::max(largest[kind][bucket], RoomOf(kind, block.address, block.size));
        }
    }

    for (std::size_t bucket = 0; bucket < m_buckets.size(); ++bucket)
    {
        if (FirstIn(bucket) != first[bucket] || LastIn(bucket) != last[bucket])
        {
            return at(bucket) + (first[bucket] ? " does not name the first and the last free block in it"
                                               : " names a free block, but holds none");
        }
        const bool marked = (m_marks[0][bucket / kMarkBits] >> (bucket % kMarkBits) & 1U) != 0;
        if (marked != (first[bucket] != nullptr))
        {
            return at(bucket) +
                   (marked ? " is marked, but holds no free block" : " is not marked, but holds a free block");
        }
    }
    for (std::size_t level = 1; level < m_marks.size(); ++level)
    {
        for (std::size_t word = 0; word < m_marks[level - 1].size(); ++word)
        {
            const bool marked = (m_marks[level][word / kMarkBits] >> (word % kMarkBits) & 1U) != 0;
            if (marked != (m_marks[level - 1][word] != 0))
            {
                return "word " + std::to_string(word) + " of level " + std::to_string(level - 1) + " of the marks is " +
                       (marked ? "marked above, but is empty" : "not marked above, but is not empty");
            }
        }
    }

    for (std::size_t kind = 0; kind < m_bounds.size(); ++kind)
    {
        // Each kind's rooms are needed only once, so they are moved into the call, which works on
        // them as it climbs.
        if (std::string problem = CheckBounds(kind, std::move(largest[kind])); !problem.empty())
        {
            return problem;
        }
    }
    return {};
}

std::string CFreeBlockIndex::CheckBounds(std::size_t kind, std::vector<std::uint64_t> largest) const
{
    const std::vector<std::vector<std::uint64_t>>& bounds = m_bounds[kind];
    for (std::size_t level = 0; level < bounds.size(); ++level)
    {
        for (std::size_t node = 0; node < bounds[level].size(); ++node)
        {
            // Only a bound that is too low is a problem, as it would hide a block that fits.
            if (bounds[level][node] < largest[node])
            {
                return "the bound at alignment " + std::to_string(kBoundAlignments[kind]) + " of node " +
                       std::to_string(node) + " of level " + std::to_string(level) + " is " +
                       std::to_string(bounds[level][node]) + " bytes, below the largest room of its free blocks, " +
                       std::to_string(largest[node]) + " bytes";
            }
        }
        // The largest rooms of the level above.
        std::vector<std::uint64_t> above(LevelAbove(largest.size(), kBoundFanOut), 0);
        for (std::size_t node = 0; node < largest.size(); ++node)
        {
            // With a fan-out of 4, rooms of 10, 0, 30, 20 and 50 become 30 and 50.
            above[node / kBoundFanOut] = std::max(above[node / kBoundFanOut], largest[node]);
        }
        largest = std::move(above);
    }
    return {};
}
