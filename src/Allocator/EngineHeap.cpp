/*
 * Allocates arrays from the engine heap, and reports why before throwing std::bad_alloc when that
 * can't be done.
 */
#include <Tarvel/EngineHeap.h>

#include <algorithm>
#include <cinttypes>
#include <limits>

namespace
{
constexpr std::size_t kMinAlignment = 4;
constexpr std::size_t kMaxAlignment = 128;

void* AllocateOrReport(Allocator* heap, std::size_t count, std::size_t elementSize, std::size_t alignment)
{
    // The heap is tested first and the count before the multiplication below, which would
    // otherwise wrap round to a small size. The element size must not be 0, as it is the divisor.
    if (!TARVEL_CHECK(heap, "There is no engine heap: call Tarvel_Init first") ||
        !TARVEL_CHECK(count <= std::numeric_limits<std::size_t>::max() / elementSize,
                      "The size of %zu elements of %zu bytes overflows", count, elementSize) ||
        !TARVEL_CHECK(alignment <= kMaxAlignment, "The engine heap can't align to %zu bytes", alignment))
    {
        return nullptr;
    }
    const std::size_t size = count * elementSize;
    // Alignments of 1 and 2 are raised to 4. The cast loses nothing, since the largest alignment
    // let through is 128.
    void* block = heap->allocate(size, static_cast<std::uint8_t>(std::max(alignment, kMinAlignment)));
    if (!block)
    {
        TARVEL_FAIL("The engine heap is exhausted: %zu bytes requested with %" PRIu64 " of %" PRIu64 " in use", size,
                    heap->getUsedMemory(), heap->getSize());
    }
    return block;
}
} // namespace

void* AllocateOrThrow(Allocator* heap, std::size_t count, std::size_t elementSize, std::size_t alignment)
{
    if (void* block = AllocateOrReport(heap, count, elementSize, alignment))
    {
        return block;
    }
    throw std::bad_alloc();
}
