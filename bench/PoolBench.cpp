#include "bench/BenchData.h"
#include "bench/Case.h"
#include "harness/Engine.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/EntitySystem.h>
#include <Tarvel/World.h>

namespace
{
/// Projectiles come in volleys; one at a time, the timer would weigh more than the spawn.
constexpr int kBatch = 100;
constexpr const char* kLevel = "arena";

using Batch = std::vector<CHandle<CEntity>>;

void Prepare()
{
    BenchData::Write();
    BenchData::WriteEmptyLevel(kLevel);
}

void LoadEmptyLevel()
{
    UnloadLevel();
    CWorld::GetInstance()->Load(kLevel);
}

/// Until the shots are in play: made, and spawned.
void SpawnBatch(Batch& batch)
{
    CEntitySystem& entities = *CEntitySystem::GetInstance();
    CArchetype* shot = CArchetype::Find("Shot");
    for (int i = 0; i < kBatch; ++i)
    {
        batch.push_back(entities.SpawnFromArchetype(glm::vec3(BenchData::GetLatticePoint(i, kBatch), 0.0f), shot, false,
                                                    nullptr, false));
    }
    entities.UpdatePrePhys();
}

/// In a step of its own, as when the shots hit.
void UnSpawnBatch(Batch& batch)
{
    for (CHandle<CEntity>& shot : batch)
    {
        CEntitySystem::GetInstance()->UnSpawnEntity(std::move(shot));
    }
    batch.clear();
    StepWorld();
}

void SpawnFromPool(benchmark::State& state)
{
    LoadEmptyLevel();
    Batch batch;
    batch.reserve(kBatch);
    SpawnBatch(batch);
    for (auto _ : state)
    {
        state.PauseTiming();
        UnSpawnBatch(batch);
        state.ResumeTiming();
        SpawnBatch(batch);
    }
}

void SpawnFresh(benchmark::State& state)
{
    Batch batch;
    batch.reserve(kBatch);
    for (auto _ : state)
    {
        state.PauseTiming();
        batch.clear();
        LoadEmptyLevel();
        state.ResumeTiming();
        SpawnBatch(batch);
    }
}

[[maybe_unused]] const bool kRegistered = RegisterCase({
    .name = "spawn_from_pool",
    .target = 0.1,
    .engine = SpawnFromPool,
    .floor = SpawnFresh,
    .prepare = Prepare,
});
} // namespace
