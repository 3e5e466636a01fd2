/*
 * Checks the free-list allocator on areas of memory that the tests own, so that they can read the
 * headers it writes there. The tests with fixed numbers use the fixture's heap of 512 bytes, where
 * the offset of each block can be worked out by hand. The last test instead runs a long random
 * sequence on the heap and on CHeapModel side by side, and after each step compares the address
 * handed out and the list of free blocks.
 */
#include "support/EngineTest.h"

#include <Tarvel/FreeListAllocator.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace
{
/// The in-place header of a free block: its size, header included, and the next free block.
struct SFreeHeader
{
    std::uint64_t size;
    const std::byte* next;

    // Compares the link as well as the size, so one comparison checks a block and its place in the
    // list.
    bool operator==(const SFreeHeader&) const = default;
};

class FreeListAllocatorTest : public CReportingTest
{
protected:
    static constexpr std::uint64_t kSize = 512;
    // A free block's size and link fill these 16 bytes. A block in use has as many right before
    // the address handed out.
    static constexpr std::ptrdiff_t kHeaderSize = 16;

    SFreeHeader FreeHeaderAt(std::ptrdiff_t offset) const
    {
        SFreeHeader header{};
        // Copied rather than read through a pointer, because a block may start at an offset such
        // as 116, which is not aligned for the header's fields.
        std::memcpy(&header, Area() + offset, sizeof(header));
        return header;
    }

    /// The whole-block size and the adjustment recorded before an address handed out.
    static std::pair<std::uint64_t, int> AllocationHeaderOf(const void* address)
    {
        std::uint64_t size = 0;
        std::uint8_t adjustment = 0;
        // The header ends at the address handed out, not at the block's start, which may lie
        // further down because of alignment. The adjustment is the distance between the two:
        // address less adjustment gives the start.
        const auto* header = static_cast<const std::byte*>(address) - kHeaderSize;
        std::memcpy(&size, header, sizeof(size));
        std::memcpy(&adjustment, header + sizeof(size), sizeof(adjustment));
        return {size, adjustment};
    }

    std::ptrdiff_t OffsetOf(const void* address) const { return static_cast<const std::byte*>(address) - Area(); }
    const std::byte* Area() const { return m_area.data(); }

    /// Whether the heap holds exactly one free block again, over the whole area.
    bool IsWhole()
    {
        // 496 bytes and the header make 512, so this succeeds only if a single free block covers
        // the area. If the area is in pieces the result is null, and the deallocation below then
        // adds a report.
        void* all = m_heap.allocate(kSize - kHeaderSize, 4);
        const bool whole = all == Area() + kHeaderSize && m_heap.getUsedMemory() == kSize;
        m_heap.deallocate(all);
        return whole && m_heap.getUsedMemory() == 0 && m_heap.getNumAllocations() == 0;
    }

    // Must be declared before the heap, whose constructor writes the first free header into it.
    // The heap uses the lower half; the upper half is room for a second heap. The alignment to 16
    // makes the first address fall exactly 16 bytes in.
    alignas(16) std::array<std::byte, 1024> m_area{};
    FreeListAllocator m_heap{kSize, m_area.data()};
};
} // namespace

TEST_F(FreeListAllocatorTest, SplitsTheFirstBlockThatFitsAndRecordsTheWholeBlock)
{
    EXPECT_EQ(FreeHeaderAt(0), (SFreeHeader{kSize, nullptr}));

    void* block = m_heap.allocate(100, 4);
    EXPECT_EQ(OffsetOf(block), 16);
    EXPECT_EQ(AllocationHeaderOf(block), std::make_pair(std::uint64_t{116}, 16));
    // The block takes 100 + 16 = 116 bytes, and 512 - 116 = 396 remain.
    EXPECT_EQ(FreeHeaderAt(116), (SFreeHeader{396, nullptr}));
    EXPECT_EQ(m_heap.getUsedMemory(), 116U);
    EXPECT_EQ(m_heap.getNumAllocations(), 1U);

    m_heap.deallocate(block);
    EXPECT_TRUE(IsWhole());
}

TEST_F(FreeListAllocatorTest, TakesABlockWholeWhenItsRemainderWouldHoldNoMoreThanAHeader)
{
    void* whole = m_heap.allocate(480, 4);
    EXPECT_EQ(m_heap.getUsedMemory(), kSize) << "480 + 16 leaves 16 bytes";
    m_heap.deallocate(whole);

    m_heap.allocate(479, 4);
    EXPECT_EQ(m_heap.getUsedMemory(), 495U) << "479 + 16 leaves 17 bytes, a block of its own";
    // The remaining 17 bytes start at 495 and hold the header and one byte, which fills the heap
    // to the end.
    EXPECT_EQ(OffsetOf(m_heap.allocate(1, 1)), 495 + 16);
    EXPECT_EQ(m_heap.getUsedMemory(), kSize);
    EXPECT_FALSE(m_heap.allocate(1, 1));
}

TEST_F(FreeListAllocatorTest, YieldsNullAndChangesNothingWhenNoBlockIsLargeEnough)
{
    void* first = m_heap.allocate(200, 4);
    EXPECT_FALSE(m_heap.allocate(300, 4));
    // With 16 added, this size wraps around to 15, which would seem to fit if the heap compared
    // the bare sum.
    EXPECT_FALSE(m_heap.allocate(~std::uint64_t{0}, 4));
    EXPECT_EQ(m_heap.getUsedMemory(), 216U);
    EXPECT_EQ(m_heap.getNumAllocations(), 1U);
    // 200 + 16 = 216 bytes are taken, so 296 are left: too few for 300 + 16, and exactly enough
    // for 280 + 16.
    EXPECT_EQ(OffsetOf(m_heap.allocate(280, 4)), 216 + 16) << "the rest is still one free block";
    EXPECT_NE(first, nullptr);
}

TEST_F(FreeListAllocatorTest, MergesFreedNeighboursInAnyOrderOfFreeing)
{
    constexpr std::array<std::array<int, 4>, 5> kOrders{{
        {0, 1, 2, 3}, // always on the left
        {3, 2, 1, 0}, // always on the right, each time the new head
        {0, 2, 1, 3}, // the third between two free neighbours
        {1, 3, 0, 2},
        {2, 0, 3, 1},
    }};
    for (const std::array<int, 4>& order : kOrders)
    {
        std::array<void*, 4> blocks{};
        // 112 + 16 = 128, so four blocks fill the 512 bytes and no free block is left at the end
        // to merge with. Each order relies on the one before having left the heap whole.
        std::ranges::generate(blocks, [&] { return m_heap.allocate(112, 4); });
        ASSERT_EQ(m_heap.getUsedMemory(), kSize) << "the last block takes the remainder";
        for (const int index : order)
        {
            m_heap.deallocate(blocks.at(static_cast<std::size_t>(index)));
        }
        EXPECT_TRUE(IsWhole()) << order[0] << order[1] << order[2] << order[3];
    }
}

TEST_F(FreeListAllocatorTest, FreeingTheLowestBlockMakesItTheHead)
{
    void* low = m_heap.allocate(100, 4);
    void* middle = m_heap.allocate(100, 4);
    // Stays in use, to keep the freed block at 116 apart from the free rest at 348.
    m_heap.allocate(100, 4);
    m_heap.deallocate(middle);
    m_heap.deallocate(low);
    EXPECT_EQ(FreeHeaderAt(0), (SFreeHeader{232, Area() + 348})) << "merged with the block that follows it";
    EXPECT_EQ(FreeHeaderAt(348), (SFreeHeader{164, nullptr}));
}

TEST_F(FreeListAllocatorTest, AlignsAddressesWhateverTheBlockStartsAt)
{
    // What a heap starting 0 to 3 bytes past a multiple of 16 must add for alignment 4. At start 1
    // the header ends at 17, the next multiple of 4 is 20, and 16 + 3 = 19.
    constexpr std::array<std::uint8_t, 4> kAdjustments{16, 19, 18, 17};
    constexpr std::array<std::uint8_t, 7> kAlignments{1, 4, 8, 16, 32, 64, 128};
    alignas(16) std::array<std::byte, 1024> area{};
    for (std::size_t start = 0; start < 4; ++start)
    {
        FreeListAllocator heap(area.size() - start, area.data() + start);
        const auto* block = static_cast<std::byte*>(heap.allocate(10, 4));
        EXPECT_EQ(block - (area.data() + start), kAdjustments.at(start));
        for (const std::uint8_t alignment : kAlignments)
        {
            // These blocks are not freed, and each ends 3 bytes past an aligned address, so the
            // next one has to be aligned afresh.
            const void* aligned = heap.allocate(3, alignment);
            ASSERT_TRUE(aligned);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % alignment, 0U)
                << "start " << start << ", alignment " << int{alignment};
        }
    }
}

TEST_F(FreeListAllocatorTest, ReportsBadSizesAlignmentsAndPointers)
{
    // 16 bytes hold a header and nothing more. The heap reports that once, and afterwards refuses
    // requests without a report.
    FreeListAllocator tiny(16, m_area.data() + kSize);
    ASSERT_EQ(m_reports.size(), 1U);
    EXPECT_THAT(m_reports[0],
                testing::MatchesRegex(R"(src/Allocator/FreeListAllocator\.cpp\([0-9]+\): allocator bad size)"));
    m_reports.clear();
    EXPECT_FALSE(tiny.allocate(1, 4));

    // An alignment of 0 yields null, whereas a size of 0 is reported in the same words but still
    // yields a block that has to be freed.
    EXPECT_FALSE(m_heap.allocate(10, 0));
    void* empty = m_heap.allocate(0, 4);
    ExpectReports({"allocator invalid size or alignment", "allocator invalid size or alignment"});
    EXPECT_EQ(AllocationHeaderOf(empty), std::make_pair(std::uint64_t{16}, 16)) << "only the adjustment";

    m_heap.deallocate(nullptr);
    ExpectReports({"can not deallocate null pointer"});
    EXPECT_EQ(m_heap.getNumAllocations(), 1U);
    m_heap.deallocate(empty);
    EXPECT_TRUE(IsWhole());
}

namespace
{
/// The heap as its algorithm reads, over offsets into an area: first fit in address order, a remainder of more than
/// a header split off, and a freed block merged with the free blocks it touches.
class CHeapModel
{
public:
    CHeapModel(const std::byte* area, std::uint64_t size) : m_area(area) { m_free.emplace(0, size); }

    std::optional<std::ptrdiff_t> Allocate(std::uint64_t size, std::uint8_t alignment)
    {
        // The pair is copied, not referenced, because the entry is erased below while its start
        // and size are still needed. Erasing inside the loop is sound because the method returns
        // in the same pass.
        for (auto [start, blockSize] : m_free)
        {
            const auto afterHeader = reinterpret_cast<std::uintptr_t>(m_area + start) + 16;
            // The padding up to the next multiple of the alignment, which must be a power of two.
            // If the header ends at 19 and the alignment is 8, then -19 & 7 = 5, which leads to
            // 24, and the adjustment is 21.
            const std::uint64_t adjustment = 16 + (-afterHeader & (alignment - 1U));
            std::uint64_t total = size + adjustment;
            if (blockSize < total)
            {
                continue;
            }
            m_free.erase(start);
            // A remainder of up to 16 bytes goes with the block and is recorded in its total, so
            // that Free gives it back too.
            if (blockSize - total <= 16)
            {
                total = blockSize;
            }
            else
            {
                m_free.emplace(start + static_cast<std::ptrdiff_t>(total), blockSize - total);
            }
            const std::ptrdiff_t address = start + static_cast<std::ptrdiff_t>(adjustment);
            m_live.emplace(address, std::make_pair(start, total));
            return address;
        }
        return std::nullopt;
    }

    void Free(std::ptrdiff_t address)
    {
        auto [start, size] = m_live.at(address);
        m_live.erase(address);
        // The block behind is joined first, so that the size is complete when the one in front
        // takes it over; a block between two free ones thus makes one entry of three.
        if (const auto next = m_free.find(start + static_cast<std::ptrdiff_t>(size)); next != m_free.end())
        {
            size += next->second;
            m_free.erase(next);
        }
        // The freed start is not in the map, so lower_bound yields the first free block after it.
        // The test against begin must come before the step back, which is undefined at begin.
        if (auto previous = m_free.lower_bound(start);
            previous != m_free.begin() && (--previous)->first + static_cast<std::ptrdiff_t>(previous->second) == start)
        {
            previous->second += size;
            return;
        }
        m_free.emplace(start, size);
    }

    const std::map<std::ptrdiff_t, std::uint64_t>& GetFree() const { return m_free; }
    const std::map<std::ptrdiff_t, std::pair<std::ptrdiff_t, std::uint64_t>>& GetLive() const { return m_live; }

private:
    const std::byte* m_area;
    // By the start of each free block, its size. The map's order makes the walk in Allocate first
    // fit by address, and Free leaves no two entries that touch.
    std::map<std::ptrdiff_t, std::uint64_t> m_free;
    /// By the address handed out: the block's start and size.
    std::map<std::ptrdiff_t, std::pair<std::ptrdiff_t, std::uint64_t>> m_live;
};
} // namespace

TEST_F(FreeListAllocatorTest, ChoosesAndMergesAsTheAlgorithmReadsAmongThousandsOfHoles)
{
    // Past a few dozen holes the heap finds its blocks through an index; the list in the area and every address handed
    // out must stay as a walk of the list would have them. The index cuts the area into buckets of 4 KiB and marks
    // them in levels of 64: the small area has one level of marks, the large one two, and there the sizes are larger
    // too, so that the heap fills.
    struct SArea
    {
        std::uint64_t size;
        std::uint64_t largestBlock;
    };
    // At 4 KiB a bucket, 2^18 bytes make 64 buckets, one word of marks; 2^22 bytes make 1024
    // buckets, 16 words that need a level above them.
    constexpr std::array<SArea, 2> kAreas{{{1 << 18, 600}, {1 << 22, 9600}}};
    constexpr std::array<std::uint8_t, 6> kAlignments{1, 2, 4, 8, 16, 32};
    for (const auto& [areaSize, largestBlock] : kAreas)
    {
        SCOPED_TRACE(areaSize);
        // The heap starts 3 bytes into the vector's memory, so that alignments have to be worked
        // out.
        std::vector<std::byte> area(areaSize + 3);
        std::byte* start = area.data() + 3;
        FreeListAllocator heap(areaSize, start);
        CHeapModel model(start, areaSize);
        // The fixed seed makes a failing step come again on the next run.
        std::mt19937 random(7);
        std::size_t mostHoles = 0;
        bool refused = false;
        for (int step = 0; step < 40000; ++step)
        {
            // Mostly allocating for the first half, mostly freeing for the second, so that holes come and go.
            const bool allocating = random() % 100 < (step < 20000 ? 70U : 30U) || model.GetLive().empty();
            if (allocating)
            {
                // One size in eight may reach the largest block, the others a tenth of it. The 1
                // keeps out size 0, which the heap would report.
                const std::uint64_t size = 1 + random() % (random() % 8 == 0 ? largestBlock : largestBlock / 10);
                const std::uint8_t alignment = kAlignments.at(random() % kAlignments.size());
                const std::optional<std::ptrdiff_t> expected = model.Allocate(size, alignment);
                void* block = heap.allocate(size, alignment);
                // A null block is compared as well, so the heap must refuse at exactly the steps
                // where the model does.
                ASSERT_EQ(block ? std::optional(static_cast<std::byte*>(block) - start) : std::nullopt, expected)
                    << "step " << step << ": " << size << " bytes at alignment " << int{alignment};
                refused = refused || !block;
            }
            else
            {
                auto live = model.GetLive().begin();
                // The list is not empty here, since an empty one forces an allocation above;
                // otherwise the remainder would divide by 0.
                std::advance(live, random() % model.GetLive().size());
                // Copied out first, because Free erases the entry that the iterator points to.
                const std::ptrdiff_t address = live->first;
                model.Free(address);
                heap.deallocate(start + address);
            }

            // The list in the area, from the model's first free block on.
            const auto& free = model.GetFree();
            for (auto block = free.begin(); block != free.end(); ++block)
            {
                SFreeHeader header{};
                std::memcpy(&header, start + block->first, sizeof(header));
                const auto next = std::next(block);
                ASSERT_EQ(header, (SFreeHeader{block->second, next == free.end() ? nullptr : start + next->first}))
                    << "step " << step << ", free block at " << block->first;
            }
            mostHoles = std::max(mostHoles, free.size());
            // The model knows nothing of the index, so the heap compares that with its list
            // itself.
            ASSERT_EQ(heap.Check(), "") << "step " << step;
        }
        // Both areas must reach enough holes for the index to be in use, or the comparison would
        // only have covered the plain walk.
        EXPECT_GT(mostHoles, 500U);
        EXPECT_TRUE(refused) << "the heap was never full";
        EXPECT_EQ(heap.getNumAllocations(), model.GetLive().size());
    }
}
