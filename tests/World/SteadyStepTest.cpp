/*
 * Checks that a level of 200 moving bodies steps without an allocation for each of them. The
 * entities are loaded, set moving and stepped before anything is measured; then the engine heap is
 * filled up, and the process heap's requests are counted over ten more steps.
 */
#include "support/ProcessHeap.h"
#include "support/WorldTest.h"

#include <Tarvel/Components/RigidBody2DComponent.h>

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
    const std::size_t before = ProcessHeap::GetRequests();
    LoadEntities(entities);
    ASSERT_GT(ProcessHeap::GetRequests() - before, kCount) << "the count sees the library's allocations";
    Step();
    for (std::uint64_t id = 1; id <= kCount; ++id)
    {
        Find(id)->GetComponent<CRigidBody2DComponent>()->SetLinearVelocity({0.0f, 0.1f});
    }
    Step(2);

    // With the engine heap full, any use of it is reported and throws.
    FreeListAllocator& heap = *FreeListAllocator::GetInstance();
    std::vector<void*> blocks;
    // Halving the size down to a single byte also fills the gaps that larger blocks leave.
    for (std::uint64_t size = kHeapSize; size > 0; size /= 2)
    {
        while (void* block = heap.allocate(size, 1))
        {
            blocks.push_back(block);
        }
    }
    const float height = Find(1)->GetPos().y;
    // Taken after the filling, because the list of blocks grows on the process heap too.
    const std::size_t stepping = ProcessHeap::GetRequests();
    Step(10);

    // One request for each entity in just one of the ten steps would already reach 200.
    EXPECT_LT(ProcessHeap::GetRequests() - stepping, kCount);
    // Bodies that had stopped would make the count prove nothing.
    EXPECT_GT(Find(1)->GetPos().y, height);
}
