#include "Allocator/FreeBlockIndex.h"
#include "support/EngineTest.h"
#include "support/ProcessHeap.h"

#include <Tarvel/FreeListAllocator.h>

#include <array>
#include <cstring>
#include <vector>

struct SFreeBlockIndexFaults
{
    static void LowerABound(CFreeBlockIndex& index) { index.m_bounds.at(2).at(1).at(0) = 0; }
    static void UnmarkABucket(CFreeBlockIndex& index) { index.m_marks.at(0).at(0) &= ~std::uint64_t{1}; }
    static void UnmarkAWord(CFreeBlockIndex& index) { index.m_marks.at(1).at(0) = 0; }
    static void MisnameAFirstBlock(CFreeBlockIndex& index) { ++index.m_buckets.at(0).first; }
    static void MisnameALastBlock(CFreeBlockIndex& index) { --index.m_buckets.at(1).last; }
};

namespace
{
class FreeBlockIndexTest : public CReportingTest
{
protected:
    static constexpr std::size_t kBlocks = 600;
    /// With the 16 bytes of its header: no block that is freed touches another free one.
    static constexpr std::uint64_t kBlockSize = 16;

    FreeBlockIndexTest()
    {
        for (void*& block : m_blocks)
        {
            block = m_heap.allocate(kBlockSize, 4);
        }
    }

    /// What the heap asked of the process heap.
    struct SAsked
    {
        std::size_t requests;
        std::size_t refused;
    };

    /// Frees every other block from `first` on, `count` of them, each a free block of its own, while the process heap
    /// refuses every request or none.
    SAsked FreeEveryOther(std::size_t first, std::size_t count, bool refusing)
    {
        const SAsked before{ProcessHeap::GetRequests(), ProcessHeap::GetRefused()};
        ProcessHeap::SetRefusing(refusing);
        for (std::size_t i = 0; i < count; ++i)
        {
            m_heap.deallocate(m_blocks.at(first + 2 * i));
        }
        ProcessHeap::SetRefusing(false);
        return {ProcessHeap::GetRequests() - before.requests, ProcessHeap::GetRefused() - before.refused};
    }

    /// Allocates into the lowest holes, which first fit must find whether or not the heap has its index.
    void FillHoles(std::size_t first, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            ASSERT_EQ(m_heap.allocate(kBlockSize, 4), m_blocks.at(first + 2 * i)) << i;
        }
    }

    std::vector<std::byte> m_area = std::vector<std::byte>(std::size_t{1} << 16);
    FreeListAllocator m_heap{m_area.size(), m_area.data()};
    std::array<void*, kBlocks> m_blocks{};
};
} // namespace

TEST_F(FreeBlockIndexTest, WithoutRoomForTheIndexTheListIsWalkedAndTheIndexIsBuiltOnceThereIsRoomAgain)
{
    // The list is indexed from 64 blocks on: the heap's last block and 63 holes. Refused, the heap tries again at
    // twice as many blocks, 128, and no sooner.
    EXPECT_EQ(FreeEveryOther(0, 100, true).refused, 1U);
    EXPECT_EQ(m_heap.Check(), "");
    FillHoles(0, 90);

    // With 10 blocks left, the next try is at 64 blocks again.
    EXPECT_GT(FreeEveryOther(1, 80, false).requests, 0U) << "the index is built";
    EXPECT_EQ(m_heap.Check(), "");
    FillHoles(1, 3);

    // Once built, the index asks nothing more of the process heap, however many blocks come.
    EXPECT_EQ(FreeEveryOther(301, 100, true).requests, 0U);
    EXPECT_EQ(m_heap.Check(), "");
    FillHoles(7, 10);
    EXPECT_EQ(m_heap.Check(), "");
}

TEST_F(FreeBlockIndexTest, TheCheckFindsAListThatIsNotAsTheHeapKeepsIt)
{
    ASSERT_EQ(FreeEveryOther(0, 3, false).requests, 0U);
    ASSERT_EQ(m_heap.Check(), "");
    // The size field of the second hole's header.
    const std::ptrdiff_t second = static_cast<std::byte*>(m_blocks[2]) - m_area.data() - 16;
    std::uint64_t size = 0;
    std::memcpy(&size, m_area.data() + second, sizeof(size));
    const std::pair<std::uint64_t, std::string> faults[] = {
        {size + 1, "the free blocks hold"},
        {size + 32, "does not follow the one before it with a gap"},
        {m_area.size(), "is not inside the area"},
    };
    for (const auto& [wrongSize, problem] : faults)
    {
        std::memcpy(m_area.data() + second, &wrongSize, sizeof(wrongSize));
        EXPECT_THAT(m_heap.Check(), testing::HasSubstr(problem));
    }
    std::memcpy(m_area.data() + second, &size, sizeof(size));
    EXPECT_EQ(m_heap.Check(), "");
}

TEST_F(FreeBlockIndexTest, TheCheckFindsAnIndexThatIsNotTheList)
{
    ASSERT_GT(FreeEveryOther(0, 100, false).requests, 0U) << "the index is built";
    ASSERT_EQ(m_heap.Check(), "");
    // The first hole grows into the block in use after it and the heap's last block shrinks as much: the list alone is
    // sound, but the index has the old sizes.
    const auto resize = [this](void* block, std::ptrdiff_t change) {
        std::uint64_t size = 0;
        std::memcpy(&size, block, sizeof(size));
        size += change;
        std::memcpy(block, &size, sizeof(size));
    };
    std::byte* firstHole = static_cast<std::byte*>(m_blocks[0]) - 16;
    std::byte* last = static_cast<std::byte*>(m_blocks.back()) + kBlockSize;
    resize(firstHole, 16);
    resize(last, -16);
    EXPECT_THAT(m_heap.Check(),
                testing::HasSubstr("the index: the bound at alignment 1 of node 0 of level 0 is 16 bytes"));
    resize(firstHole, -16);
    resize(last, 16);
    EXPECT_EQ(m_heap.Check(), "");
}

TEST(FreeBlockIndexCheckTest, FindsABucketOrAWordMarkedWronglyAFirstOrLastBlockMisnamedAndABoundTooLow)
{
    // 320 buckets: two levels of marks and three of bounds.
    constexpr std::size_t kBuckets = 320;
    std::vector<std::byte> area(kBuckets * CFreeBlockIndex::kBucketSize);
    CFreeBlockIndex index(area.data(), area.size());
    std::vector<CFreeBlockIndex::SBlock> listed;
    for (std::size_t offset = 8; offset < area.size(); offset += 3000)
    {
        listed.push_back({area.data() + offset, 100 + offset % 7});
    }
    for (std::size_t block = 0; block < listed.size(); ++block)
    {
        const bool last = block + 1 == listed.size();
        FreeBlock::Write(listed[block].address,
                         FreeBlock::SHeader{listed[block].size, last ? nullptr : listed[block + 1].address});
        index.Added(listed[block].address, listed[block].size);
    }
    ASSERT_EQ(index.Check(listed), "");
    const std::pair<void (*)(CFreeBlockIndex&), const char*> faults[] = {
        {&SFreeBlockIndexFaults::LowerABound, "the bound at alignment 16 of node 0 of level 1 is 0 bytes"},
        {&SFreeBlockIndexFaults::UnmarkABucket, "the bucket at offset 0 is not marked, but holds a free block"},
        {&SFreeBlockIndexFaults::UnmarkAWord, "word 0 of level 0 of the marks is not marked above"},
        {&SFreeBlockIndexFaults::MisnameAFirstBlock, "the bucket at offset 0 does not name the first and the last"},
        {&SFreeBlockIndexFaults::MisnameALastBlock, "the bucket at offset 4096 does not name the first and the last"},
    };
    for (const auto& [fault, problem] : faults)
    {
        CFreeBlockIndex faulty = index;
        fault(faulty);
        EXPECT_THAT(faulty.Check(listed), testing::HasSubstr(problem));
    }
}
