#include "Allocator/FreeBlockIndex.h"
#include "support/EngineTest.h"
#include "support/ProcessHeap.h"

#include <Tarvel/FreeListAllocator.h>

#include <array>
#include <cstring>
#include <vector>

struct SFreeBlockIndexFaults
{
    static void RaiseAChildAboveTheRoot(CFreeBlockIndex& index)
    {
        auto& root = index.m_nodes.at(index.m_root);
        auto& child = index.m_nodes.at(root.left != CFreeBlockIndex::kNone ? root.left : root.right);
        ASSERT_NE(root.priority, child.priority);
        std::swap(root.priority, child.priority);
    }

    static void MiscountTheLargestBlock(CFreeBlockIndex& index) { ++index.m_nodes.at(index.m_root).largest; }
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

    // The index's nodes are reused before it grows, to 128 nodes and then past them. Refused its growth, the heap
    // drops it and walks the list again.
    EXPECT_GT(FreeEveryOther(301, 100, true).refused, 0U);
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
    EXPECT_THAT(m_heap.Check(), testing::HasSubstr("the index: block 0 of the index is not that of the list"));
    resize(firstHole, -16);
    resize(last, 16);
    EXPECT_EQ(m_heap.Check(), "");
}

TEST(FreeBlockIndexCheckTest, FindsANodeOutOfPriorityOrderAndALargestBlockMiscounted)
{
    std::array<std::byte, 1024> area{};
    CFreeBlockIndex index;
    std::vector<CFreeBlockIndex::SBlock> listed;
    for (std::size_t block = 0; block < 16; ++block)
    {
        listed.push_back({area.data() + 64 * block, 16 + block});
        index.Insert(listed.back().address, listed.back().size);
    }
    ASSERT_EQ(index.Check(listed), "");
    const std::pair<void (*)(CFreeBlockIndex&), const char*> faults[] = {
        {&SFreeBlockIndexFaults::RaiseAChildAboveTheRoot, "has a higher priority"},
        {&SFreeBlockIndexFaults::MiscountTheLargestBlock, "says that the largest block of its subtree has"},
    };
    for (const auto& [fault, problem] : faults)
    {
        CFreeBlockIndex faulty = index;
        fault(faulty);
        EXPECT_THAT(faulty.Check(listed), testing::HasSubstr(problem));
    }
}
