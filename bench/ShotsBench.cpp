#include "bench/BenchData.h"
#include "bench/Case.h"
#include "bench/Levels.h"
#include "harness/Engine.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/RigidBody2DComponent.h>
#include <Tarvel/EntitySystem.h>
#include <Tarvel/FreeListAllocator.h>
#include <Tarvel/World.h>

#include <SFML/OpenGL.hpp>

#include <glm/geometric.hpp>

// What a level keeps of shots that have flown through it and left: nothing, once they are gone, but the pool that
// holds them for the next volley. Both sides draw an empty level after a volley of shots has left it; the engine's
// volley has flown a thousand times as far.

namespace
{
constexpr int kShots = 1000;
constexpr int kLongFlight = 1000;
constexpr int kShortFlight = 1;

/// World units a second, as fast as the sample's handgun shoots: a shot crosses a cell every few steps.
constexpr float kShotSpeed = 10.0f;
constexpr float kAlpha = 0.5f;

/// The game loads it before the case runs, and each side loads it again.
constexpr const char* kLevel = "level0";

constexpr const char* kHeapCounter = "heap_after_shots_percent";
constexpr double kHeapLimit = 150.0;

void Prepare()
{
    BenchData::Write();
    BenchData::WriteEmptyLevel(kLevel);
}

/// A volley from the lattice, each shot flying away from the middle, that flies for the number of steps and then
/// leaves, as it would at a wall far away.
void FlyShots(int steps)
{
    CEntitySystem& entities = *CEntitySystem::GetInstance();
    CArchetype* shot = CArchetype::Find("Shot");
    std::vector<CHandle<CEntity>> volley;
    volley.reserve(kShots);
    for (int i = 0; i < kShots; ++i)
    {
        volley.push_back(entities.SpawnFromArchetype(glm::vec3(BenchData::GetLatticePoint(i, kShots), 0.0f), shot,
                                                     false, nullptr, false));
    }
    entities.UpdatePrePhys();
    for (const CHandle<CEntity>& entity : volley)
    {
        const glm::vec2 outwards = glm::normalize(glm::vec2(entity->GetPos()));
        entity->GetComponent<CRigidBody2DComponent>()->SetLinearVelocity(outwards * kShotSpeed);
    }
    StepWorld(steps);
    for (CHandle<CEntity>& entity : volley)
    {
        entities.UnSpawnEntity(std::move(entity));
    }
    StepWorld();
}

/// The empty level, with as many shots in its pool as a volley has.
void LoadWarmLevel()
{
    UnloadLevel();
    PutInPlay(kLevel);
    FlyShots(kShortFlight);
}

void TimeDraw(benchmark::State& state)
{
    for (auto _ : state)
    {
        CWorld::GetInstance()->Draw(kAlpha);
        glFinish();
    }
}

void EngineDrawAfterShots(benchmark::State& state)
{
    LoadWarmLevel();
    const FreeListAllocator& heap = *FreeListAllocator::GetInstance();
    const auto before = static_cast<double>(heap.getUsedMemory());
    FlyShots(kLongFlight);
    state.counters[kHeapCounter] = 100.0 * static_cast<double>(heap.getUsedMemory()) / before;
    TimeDraw(state);
}

void FloorDrawBeforeShots(benchmark::State& state)
{
    LoadWarmLevel();
    TimeDraw(state);
}

[[maybe_unused]] const bool kRegistered = RegisterCase({
    .name = "draw_after_1000_shots",
    .target = 1.5,
    .engine = EngineDrawAfterShots,
    .floor = FloorDrawBeforeShots,
    .prepare = Prepare,
    .inGame = true,
});

[[maybe_unused]] const bool kLimitRegistered = RegisterLimit({.counter = kHeapCounter, .limit = kHeapLimit});
} // namespace
