#include "bench/BenchData.h"
#include "bench/Case.h"
#include "bench/Levels.h"
#include "harness/Engine.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/EntitySystem.h>
#include <Tarvel/FreeListAllocator.h>
#include <Tarvel/Layer.h>
#include <Tarvel/World.h>

#include <algorithm>
#include <random>
#include <vector>

// What a game does one entity at a time while it runs, where a search of a list for each entity, or work that grows
// with what has gone, would make it quadratic: unspawning a layer's entities, unbinding children, building a chain of
// bindings, and a parent whose short-lived children have come and gone.

namespace
{
constexpr int kSmall = 1000;
constexpr int kLarge = 10 * kSmall;
constexpr char kSmallLevel[] = "tiles_small";
constexpr char kLargeLevel[] = "tiles_large";
constexpr char kArenaLevel[] = "arena";

/// Each iteration loads a level anew, which takes longer than what is timed.
constexpr benchmark::IterationCount kIterations = 10;

/// Short-lived children come and go in batches of this many, as a volley's effects do.
constexpr int kBatch = 100;
constexpr int kDeadChildren = 100000;

/// The fixed seed of the random order.
constexpr unsigned kSeed = 24;

void PrepareLevels()
{
    BenchData::Write();
    BenchData::WriteLatticeLevel(kSmallLevel, "Tile", kSmall);
    BenchData::WriteLatticeLevel(kLargeLevel, "Tile", kLarge);
}

/// The level in play, its entities in the layer's order.
std::vector<CEntity*> LoadTiles(const char* level)
{
    UnloadLevel();
    PutInPlay(level);
    std::vector<CEntity*> tiles;
    for (const std::unique_ptr<CEntity>& tile : CWorld::GetInstance()->GetLayerByName("main_LD")->GetEntities())
    {
        tiles.push_back(tile.get());
    }
    return tiles;
}

enum class EOrder
{
    Back,
    Front,
    Random,
};

/// A script that clears the layer: each entity's unspawn asked for on its own, then the step that runs them.
template <const char* Level, EOrder Order>
void UnSpawnEach(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<CEntity*> tiles = LoadTiles(Level);
        if (Order == EOrder::Back)
        {
            std::ranges::reverse(tiles);
        }
        else if (Order == EOrder::Random)
        {
            std::ranges::shuffle(tiles, std::mt19937(kSeed));
        }
        CLayer& layer = *tiles.front()->GetLayer();
        state.ResumeTiming();

        for (CEntity* tile : tiles)
        {
            layer.DestroyEntity(tile->GetHandle());
        }
        CEntitySystem::GetInstance()->UpdatePrePhys();

        state.PauseTiming();
        if (!layer.GetEntities().empty())
        {
            state.SkipWithError("The layer keeps entities that have unspawned");
        }
        state.ResumeTiming();
    }
}

/// Every tile but the first bound to it at run time, then unbound in the order of binding.
template <const char* Level>
void UnbindOldestFirst(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::vector<CEntity*> tiles = LoadTiles(Level);
        for (auto child = std::next(tiles.begin()); child != tiles.end(); ++child)
        {
            (*child)->BindTo(tiles.front()->GetHandle());
        }
        state.ResumeTiming();

        for (auto child = std::next(tiles.begin()); child != tiles.end(); ++child)
        {
            (*child)->Unbind();
        }
    }
}

/// A chain bound at run time from its leaf end: each link is bound to the one before it, the last link first.
template <const char* Level>
void BindChainFromLeaf(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::vector<CEntity*> tiles = LoadTiles(Level);
        state.ResumeTiming();

        for (std::size_t link = tiles.size() - 1; link > 0; --link)
        {
            tiles[link]->BindTo(tiles[link - 1]->GetHandle());
        }
    }
}

void PrepareArena()
{
    BenchData::Write();
    BenchData::WriteEmptyLevel(kArenaLevel);
}

CHandle<CEntity> SpawnTile(const glm::vec3& position)
{
    return CEntitySystem::GetInstance()->SpawnFromArchetype(position, CArchetype::Find("Tile"), false, nullptr, false);
}

/// Children that spawn from the pool, are bound to the parent and unspawn without being unbound, as effects do.
void LeaveDeadChildren(const CHandle<CEntity>& parent, int count)
{
    std::vector<CHandle<CEntity>> batch;
    for (int done = 0; done < count; done += kBatch)
    {
        for (int i = 0; i < kBatch; ++i)
        {
            batch.push_back(SpawnTile(glm::vec3(BenchData::GetLatticePoint(i, kBatch), 0.0f)));
            batch.back()->BindTo(parent);
        }
        StepWorld();
        for (CHandle<CEntity>& child : batch)
        {
            CEntitySystem::GetInstance()->UnSpawnEntity(std::move(child));
        }
        batch.clear();
        StepWorld();
    }
}

/// A step of a parent that moves, as a character with effects bound to it does.
void StepMovingParent(benchmark::State& state, const CHandle<CEntity>& parent)
{
    constexpr glm::vec3 kStride(0.25f, 0.0f, 0.0f);
    bool back = false;
    for (auto _ : state)
    {
        parent->SetPos(parent->GetPos() + (std::exchange(back, !back) ? -kStride : kStride));
        StepWorld();
    }
}

CHandle<CEntity> SpawnParent()
{
    UnloadLevel();
    CWorld::GetInstance()->Load(kArenaLevel);
    CHandle<CEntity> parent = SpawnTile({});
    StepWorld();
    return parent;
}

void ParentAfterDeadChildren(benchmark::State& state)
{
    const CHandle<CEntity> parent = SpawnParent();
    // The first batch fills the pool, which the others reuse.
    LeaveDeadChildren(parent, kBatch);
    const FreeListAllocator& heap = *FreeListAllocator::GetInstance();
    const std::uint64_t before = heap.getUsedMemory();
    LeaveDeadChildren(parent, kDeadChildren - kBatch);
    const auto kept = static_cast<double>(heap.getUsedMemory()) - static_cast<double>(before);
    state.counters["heap_bytes_per_dead_child"] = std::max(kept, 0.0) / (kDeadChildren - kBatch);
    StepMovingParent(state, parent);
}

void ParentBeforeDeadChildren(benchmark::State& state)
{
    StepMovingParent(state, SpawnParent());
}

/// Each case of the file but the last: the engine at ten times the work of its floor.
bool RegisterLinear(const char* name, SCase::Function engine, SCase::Function floor)
{
    return RegisterLinearCase(name, engine, floor, PrepareLevels, kIterations);
}

[[maybe_unused]] const bool kBackRegistered = RegisterLinear(
    "unspawn_back_10000_over_1000", UnSpawnEach<kLargeLevel, EOrder::Back>, UnSpawnEach<kSmallLevel, EOrder::Back>);

[[maybe_unused]] const bool kFrontRegistered = RegisterLinear(
    "unspawn_front_10000_over_1000", UnSpawnEach<kLargeLevel, EOrder::Front>, UnSpawnEach<kSmallLevel, EOrder::Front>);

[[maybe_unused]] const bool kRandomRegistered =
    RegisterLinear("unspawn_random_10000_over_1000", UnSpawnEach<kLargeLevel, EOrder::Random>,
                   UnSpawnEach<kSmallLevel, EOrder::Random>);

[[maybe_unused]] const bool kUnbindRegistered = RegisterLinear(
    "unbind_oldest_first_10000_over_1000", UnbindOldestFirst<kLargeLevel>, UnbindOldestFirst<kSmallLevel>);

[[maybe_unused]] const bool kChainRegistered = RegisterLinear(
    "bind_chain_from_leaf_10000_over_1000", BindChainFromLeaf<kLargeLevel>, BindChainFromLeaf<kSmallLevel>);

[[maybe_unused]] const bool kDeadChildrenRegistered = RegisterCase({
    .name = "parent_after_100000_dead_children",
    .target = 1.5,
    .engine = ParentAfterDeadChildren,
    .floor = ParentBeforeDeadChildren,
    .prepare = PrepareArena,
});

// What a parent keeps of a child that has gone.
[[maybe_unused]] const bool kLimitRegistered = RegisterLimit({.counter = "heap_bytes_per_dead_child", .limit = 1});
} // namespace
