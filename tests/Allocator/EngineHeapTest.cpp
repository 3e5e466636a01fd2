/*
 * Checks the one heap that Tarvel_Init installs for the engine through the ways code reaches it:
 * strings and vectors, class allocation operators, the container adapter and the heap object
 * itself. No heap is there when a test starts, so a test that needs one installs it first. A
 * failure shows as a null instance or a std::bad_alloc, and mostly also as a report that the
 * fixture collects, so the tests look at both.
 */
#include "support/EngineTest.h"

#include <Tarvel/Reflection.h>

#include <limits>

namespace
{
// 1 MiB, the 1048576 bytes that the report of a full heap names.
constexpr std::uint64_t kHeapSize = 1 << 20;

template <std::size_t Alignment>
bool IsAligned(const void* address)
{
    return reinterpret_cast<std::uintptr_t>(address) % Alignment == 0;
}

/// A class on the engine heap that needs more than the heap's usual alignment.
struct alignas(32) SWideObject
{
    TARVEL_HEAP_OPERATORS(SWideObject)

    std::array<float, 8> lanes{};
};

struct SSmallObject
{
    TARVEL_HEAP_OPERATORS(SSmallObject)

    int value = 0;
};

/// Larger than its base, whose allocation pair it inherits, and more strictly aligned.
struct SLargerObject : SSmallObject
{
    // The whole object takes 224 bytes: the base's int, padding up to 16, the 200 bytes, and
    // padding to a multiple of 16. The inherited operators belong to a class of 4 bytes, hence the
    // report when one is allocated.
    alignas(16) std::array<std::byte, 200> payload{};
};

struct SHugeObject
{
    TARVEL_HEAP_OPERATORS(SHugeObject)

    std::array<std::byte, 2 * kHeapSize> payload{};
};

struct alignas(16) SVectorLane
{
    float x = 0.0f;
};

using EngineHeapTest = CReportingTest;
} // namespace

TEST_F(EngineHeapTest, InstallsOneHeapAndKeepsItAgainstASecondCall)
{
    EXPECT_FALSE(FreeListAllocator::GetInstance()) << "and there is no report";
    Tarvel_Init(kHeapSize);
    FreeListAllocator* heap = FreeListAllocator::GetInstance();
    ASSERT_TRUE(heap);
    EXPECT_EQ(heap->getSize(), kHeapSize);
    // A hundred characters don't fit inside the string object, so the text holds a block that a
    // heap set up anew would lose.
    const geString text(100, 'x');
    const std::uint64_t used = heap->getUsedMemory();

    Tarvel_Init(2 * kHeapSize);
    ExpectReports({"Error: Instance for this singleton already set"});
    EXPECT_EQ(FreeListAllocator::GetInstance(), heap);
    EXPECT_EQ(heap->getSize(), kHeapSize);
    EXPECT_EQ(heap->getUsedMemory(), used);
    EXPECT_EQ(text, geString(100, 'x'));
}

TEST_F(EngineHeapTest, ReportsTheWholeSizeOfAHeapThatCantBeHad)
{
    Tarvel_Init(std::numeric_limits<std::uint64_t>::max());
    ExpectReports({"Could not allocate heap of size 18446744073709551615"});
    EXPECT_FALSE(FreeListAllocator::GetInstance());

    Tarvel_Init(kHeapSize);
    EXPECT_TRUE(FreeListAllocator::GetInstance()) << "a later call may still install one";
}

TEST_F(EngineHeapTest, ThrowsBadAllocWithoutAHeap)
{
    EXPECT_NO_THROW({
        const geString text;
        const geVector<int> numbers;
    }) << "empty ones hold no block";
    EXPECT_THROW(geString(100, 'x'), std::bad_alloc);
    EXPECT_THROW(std::make_unique<SWideObject>(), std::bad_alloc);
    ExpectReports({"There is no engine heap: call Tarvel_Init first", "There is no engine heap"});
}

TEST_F(EngineHeapTest, ThrowsBadAllocWhenTheHeapIsFullOrTheSizeOverflows)
{
    Tarvel_Init(kHeapSize);
    geVector<char> filling;
    // The characters alone would take the whole heap, and the block's header comes on top.
    EXPECT_THROW(filling.reserve(kHeapSize), std::bad_alloc);
    EXPECT_THROW(std::make_unique<SHugeObject>(), std::bad_alloc);
    ExpectReports({"The engine heap is exhausted: 1048576 bytes requested", "The engine heap is exhausted"});

    allocator_with_strategy<std::uint64_t> adapter;
    // A quarter of the largest size is 2^62 - 1 elements; at 8 bytes each that makes 2^65 - 8
    // bytes, which 64 bits can't hold.
    EXPECT_THROW(adapter.allocate(std::numeric_limits<std::size_t>::max() / 4), std::bad_alloc);
    ExpectReports({"The size of 4611686018427387903 elements of 8 bytes overflows"});

    EXPECT_FALSE(FreeListAllocator::GetInstance()->allocate(kHeapSize, 4)) << "the heap itself only says null";
    EXPECT_EQ(FreeListAllocator::GetInstance()->getNumAllocations(), 0U);
}

TEST_F(EngineHeapTest, AlignsEachObjectToItsType)
{
    Tarvel_Init(kHeapSize);
    for (int i = 0; i < 4; ++i)
    {
        // Lengths of 20 to 23 vary where the next blocks may start, so that an aligned address is
        // not mere luck.
        const geString shift(static_cast<std::size_t>(20 + i), 'x');
        const geVector<SVectorLane> lanes(3);
        EXPECT_TRUE(IsAligned<16>(lanes.data()));
        const auto wide = std::make_unique<SWideObject>();
        EXPECT_TRUE(IsAligned<32>(wide.get()));
    }

    const auto larger = std::make_unique<SLargerObject>();
    // The mismatch is reported, but the allocation still goes through with the size asked for.
    ASSERT_EQ(m_reports.size(), 1U);
    EXPECT_THAT(m_reports[0],
                testing::MatchesRegex(R"(tests/Allocator/EngineHeapTest\.cpp\([0-9]+\): Invalid Size Requested)"))
        << "the file of the class";
    m_reports.clear();
    EXPECT_TRUE(IsAligned<16>(larger.get()));
    larger->payload.fill(std::byte{1});
    EXPECT_EQ(larger->payload.back(), std::byte{1}) << "the block holds the whole object";
}

TEST_F(EngineHeapTest, AdapterReturnsTheBlockWhateverTheCount)
{
    Tarvel_Init(kHeapSize);
    allocator_with_strategy<int> adapter;
    int* numbers = adapter.allocate(10);
    EXPECT_EQ(FreeListAllocator::GetInstance()->getNumAllocations(), 1U);
    // The count is wrong on purpose: the block's own header says how much to give back.
    adapter.deallocate(numbers, 999);
    EXPECT_EQ(FreeListAllocator::GetInstance()->getNumAllocations(), 0U);
    EXPECT_EQ(FreeListAllocator::GetInstance()->getUsedMemory(), 0U);
}
