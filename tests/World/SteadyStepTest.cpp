#include "support/WorldTest.h"

#include <Tarvel/Components/RigidBody2DComponent.h>

#include <cstdlib>

namespace
{
thread_local std::size_t processAllocations = 0;
}

#ifdef __SANITIZE_ADDRESS__
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" [[gnu::visibility("default")]] void __sanitizer_malloc_hook(const volatile void*, std::size_t)
{
    ++processAllocations;
}
#else
[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++processAllocations;
    void* block = std::malloc(size);
    return block ? block : throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept
{
    operator delete(block);
}
#endif

using SteadyStepTest = CWorldTest;

TEST_F(SteadyStepTest, AllocatesNothingForEachEntity)
{
    constexpr std::uint64_t kCount = 200;
    std::string entities;
    for (std::uint64_t id = 1; id <= kCount; ++id)
    {
        entities += EntityXml("m_entityId='" + std::to_string(id) + "' mPos='" + std::to_string(id * 2) + ",0,0'",
                              "<CGfxAndSoundComponent/><CBindingComponent/><CLocomotionComponent/>"
                              "<CRigidBody2DComponent m_bodyType='1'><m_collisionShapes><CCollisionCircle2D/>"
                              "</m_collisionShapes></CRigidBody2DComponent>");
    }
    LoadEntities(entities);
    ASSERT_GT(processAllocations, kCount) << "the count sees the library's allocations";
    Step();
    for (std::uint64_t id = 1; id <= kCount; ++id)
    {
        Find(id)->GetComponent<CRigidBody2DComponent>()->SetLinearVelocity({0.0f, 0.1f});
    }
    Step(2);

    // With the engine heap full, any use of it is reported and throws.
    FreeListAllocator& heap = *FreeListAllocator::GetInstance();
    std::vector<void*> blocks;
    for (std::uint64_t size = kHeapSize; size > 0; size /= 2)
    {
        while (void* block = heap.allocate(size, 1))
        {
            blocks.push_back(block);
        }
    }
    const float before = Find(1)->GetPos().y;
    processAllocations = 0;
    Step(10);

    EXPECT_LT(processAllocations, kCount);
    EXPECT_GT(Find(1)->GetPos().y, before);
}
