#include "bench/Case.h"

#include <Tarvel/FreeListAllocator.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The engine heap's first-fit search at an alignment, among free blocks that are large enough in size but not at
// that alignment, as the holes of freed blocks of another alignment are. A search that looked into each of them would
// make n requests past n such holes cost n squared.

namespace
{
/// Both sides' areas fit a core's second-level cache, so that the ratio is the search's and not the cache's.
constexpr int kSmall = 500;
constexpr int kLarge = 10 * kSmall;

/// What each request asks for, at the alignment of the engine's classes.
constexpr std::uint64_t kRequest = 48;
constexpr std::uint8_t kAlignment = 16;

/// Each hole is a block of the request's size at alignment 1, which with its header holds as many bytes as the request
/// at alignment 1, 8 bytes short at 16 where it lies; a spacer of 16 keeps the next hole at the same place of 16.
constexpr std::uint64_t kSpacer = 16;
constexpr std::uint64_t kHeader = 16;
constexpr std::uint64_t kMisalignment = 8;

constexpr benchmark::IterationCount kIterations = 10;

template <int Holes>
void AllocatePastMisalignedHoles(benchmark::State& state)
{
    const std::uint64_t period = kRequest + kHeader + kSpacer + kHeader;
    const std::uint64_t size = Holes * (period + kRequest + kAlignment + kHeader) + (1U << 16);
    std::vector<std::byte> area(size + kAlignment);
    std::vector<void*> holes(Holes);
    for (auto _ : state)
    {
        state.PauseTiming();
        // The vector's storage is aligned to 16 at least.
        FreeListAllocator heap(size, area.data() + kMisalignment);
        for (void*& hole : holes)
        {
            hole = heap.allocate(kRequest, 1);
            heap.allocate(kSpacer, 1);
        }
        for (void* hole : holes)
        {
            heap.deallocate(hole);
        }
        state.ResumeTiming();

        for (int request = 0; request < Holes; ++request)
        {
            if (!heap.allocate(kRequest, kAlignment))
            {
                state.SkipWithError("The heap refused a request that its last block holds");
            }
        }
    }
}

[[maybe_unused]] const bool kRegistered = RegisterLinearCase(
    "allocate_past_misaligned_holes_5000_over_500", AllocatePastMisalignedHoles<kLarge>,
    AllocatePastMisalignedHoles<kSmall>, [] {}, kIterations);
} // namespace
