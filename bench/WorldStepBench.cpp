/*
 * Times one world step with 2000 moving bodies, once through the engine and once in bare Box2D as
 * the floor to compare with. Both sides share the body count and the velocity, and set up their
 * world before the timed loop.
 */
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

/// The same for all, so that nobody touches: each crosses into a new cell of the grid every 20 steps.
const glm::vec2 kVelocity(1.0f, 0.5f);

void Prepare()
{
    BenchData::Write();
    BenchData::WriteLatticeLevel(kLevel, "Mover", kCount);
}

void EngineStep(benchmark::State& state)
{
    // The benchmark library may call this function several times while it settles the iteration
    // count, so each call starts from a freshly loaded level.
    UnloadLevel();
    CWorld& world = *CWorld::GetInstance();
    world.Load(kLevel);
    // Stays outside the timed loop, so the first step after loading doesn't count.
    StepWorld();
    for (const std::unique_ptr<CEntity>& mover : world.GetLayerByName("main_LD")->GetEntities())
    {
        mover->GetComponent<CRigidBody2DComponent>()->SetLinearVelocity(kVelocity);
    }
    for (auto _ : state)
    {
        StepWorld();
    }
}

void FloorStep(benchmark::State& state)
{
    const std::unique_ptr<b2World> world = Box2DFloor::MakeWorld();
    for (int i = 0; i < kCount; ++i)
    {
        Box2DFloor::AddBody(*world, b2_dynamicBody, BenchData::GetLatticePoint(i, kCount))
            ->SetLinearVelocity({kVelocity.x, kVelocity.y});
    }
    for (auto _ : state)
    {
        world->Step(CFixedStep::kStepSeconds, Box2DFloor::kVelocityIterations, Box2DFloor::kPositionIterations);
    }
}

// Initialising this constant registers the case before main runs; nothing reads its value.
[[maybe_unused]] const bool kRegistered = RegisterCase({
    .name = "world_step_2000",
    .target = 1.5,
    .engine = EngineStep,
    .floor = FloorStep,
    .prepare = Prepare,
});
} // namespace
