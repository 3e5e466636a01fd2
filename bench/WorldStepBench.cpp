#include "bench/BenchData.h"
#include "bench/Box2DFloor.h"
#include "bench/Case.h"
#include "harness/Engine.h"

#include <Tarvel/Components/RigidBody2DComponent.h>
#include <Tarvel/FixedStep.h>
#include <Tarvel/World.h>

namespace
{
constexpr int kCount = 2000;
constexpr const char* kLevel = "movers";

/// The same for all, so that nobody meets: each crosses a cell of the grid every 20 steps.
const glm::vec2 kVelocity(1.0f, 0.5f);

/// Then all turn back, and move over the cells that exist by then, as in a level whose ground is laid.
constexpr int kStepsPerLeg = 40;

/// The velocity of the step, and whether it is new.
std::pair<glm::vec2, bool> GetVelocity(int step)
{
    return {(step / kStepsPerLeg) % 2 == 0 ? kVelocity : -kVelocity, step % kStepsPerLeg == 0};
}

void Prepare()
{
    BenchData::Write();
    BenchData::WriteLatticeLevel(kLevel, "Mover", kCount);
}

void EngineStep(benchmark::State& state)
{
    UnloadLevel();
    CWorld& world = *CWorld::GetInstance();
    world.Load(kLevel);
    StepWorld();
    const geVector<std::unique_ptr<CEntity>>& movers = world.GetLayerByName("main_LD")->GetEntities();
    int step = 0;
    for (auto _ : state)
    {
        if (const auto [velocity, isNew] = GetVelocity(step++); isNew)
        {
            for (const std::unique_ptr<CEntity>& mover : movers)
            {
                mover->GetComponent<CRigidBody2DComponent>()->SetLinearVelocity(velocity);
            }
        }
        StepWorld();
    }
}

void FloorStep(benchmark::State& state)
{
    const std::unique_ptr<b2World> world = Box2DFloor::MakeWorld();
    std::vector<b2Body*> movers;
    for (int i = 0; i < kCount; ++i)
    {
        movers.push_back(Box2DFloor::AddBody(*world, b2_dynamicBody, BenchData::GetLatticePoint(i, kCount)));
    }
    int step = 0;
    for (auto _ : state)
    {
        if (const auto [velocity, isNew] = GetVelocity(step++); isNew)
        {
            for (b2Body* mover : movers)
            {
                mover->SetLinearVelocity({velocity.x, velocity.y});
            }
        }
        world->Step(CFixedStep::kStepSeconds, Box2DFloor::kVelocityIterations, Box2DFloor::kPositionIterations);
    }
}

[[maybe_unused]] const bool kRegistered = RegisterCase({
    .name = "world_step_2000",
    .target = 1.5,
    .engine = EngineStep,
    .floor = FloorStep,
    .prepare = Prepare,
});
} // namespace
