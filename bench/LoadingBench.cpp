/*
 * Times loading and unloading levels outside the game's window. Crates are loaded against a floor
 * that parses the same file with tinyxml2 and adds bare Box2D bodies, while tiles are compared
 * with a level a quarter as large. The prepare functions write the levels before any timing and
 * leave the crates' path for the floor to read. The crates' engine side also reports heap use per
 * entity, which has its own limit.
 */
#include "bench/BenchData.h"
#include "bench/Box2DFloor.h"
#include "bench/Case.h"
#include "bench/Levels.h"
#include "harness/Engine.h"

#include <Tarvel/FreeListAllocator.h>

#include <tinyxml2.h>

#include <cstdio>

namespace
{
constexpr int kCount = 10000;
constexpr int kLargeCount = 4 * kCount;
constexpr const char* kCrates = "crates";
constexpr const char* kTiles = "tiles";
constexpr const char* kManyTiles = "many_tiles";

/// Each iteration but the first tears the last level down first, which takes about as long as loading it.
constexpr benchmark::IterationCount kIterations = 1;

// Filled by PrepareCrates, so it is empty until the case has been prepared.
std::string& CratesFile()
{
    static std::string path;
    return path;
}

void PrepareCrates()
{
    BenchData::Write();
    CratesFile() = BenchData::WriteLatticeLevel(kCrates, "Crate", kCount);
}

void PrepareTiles()
{
    BenchData::Write();
    BenchData::WriteLatticeLevel(kTiles, "Tile", kCount);
    BenchData::WriteLatticeLevel(kManyTiles, "Tile", kLargeCount);
}

/// Until the level is in play. Returns what that took of the engine heap.
std::uint64_t LoadAndSpawn(benchmark::State& state, const char* level)
{
    const FreeListAllocator& heap = *FreeListAllocator::GetInstance();
    std::uint64_t used = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        UnloadLevel();
        // Read after the old level is gone, so that the difference below counts the new level
        // alone.
        const std::uint64_t before = heap.getUsedMemory();
        state.ResumeTiming();

        PutInPlay(level);
        // Overwritten by each iteration: the result is the last one's.
        used = heap.getUsedMemory() - before;
    }
    return used;
}

void EngineLoadCrates(benchmark::State& state)
{
    // A level that takes 15,000,000 bytes gives 1500 per entity, within the limit of 2048 set
    // below.
    state.counters["heap_bytes_per_entity"] = static_cast<double>(LoadAndSpawn(state, kCrates)) / kCount;
}

/// What the engine reads from the file to place the bodies.
glm::vec2 ReadPosition(const tinyxml2::XMLElement& entity)
{
    glm::vec2 position(0.0f);
    // Stops after two numbers: "-49.500000,-49.500000,0" gives x and y, and the z is left unread.
    std::sscanf(entity.Attribute("mPos"), "%f,%f", &position.x, &position.y);
    return position;
}

void FloorLoadCrates(benchmark::State& state)
{
    std::unique_ptr<b2World> world;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Destroys the last world untimed; otherwise the assignment below would do it inside the
        // timing.
        world.reset();
        state.ResumeTiming();

        // Local to the iteration, so freeing the parsed document counts towards the floor's time
        // too.
        tinyxml2::XMLDocument document;
        document.LoadFile(CratesFile().c_str());
        world = Box2DFloor::MakeWorld();
        const tinyxml2::XMLElement* entities = document.RootElement()->FirstChildElement("mEntities");
        for (const auto* entity = entities->FirstChildElement("CEntity"); entity;
             entity = entity->NextSiblingElement("CEntity"))
        {
            // Static, as the body of the "Crate" archetype is.
            Box2DFloor::AddBody(*world, b2_staticBody, ReadPosition(*entity));
        }
    }
}

void EngineLoadManyTiles(benchmark::State& state)
{
    LoadAndSpawn(state, kManyTiles);
}

void EngineLoadTiles(benchmark::State& state)
{
    LoadAndSpawn(state, kTiles);
}

void EngineUnloadManyTiles(benchmark::State& state)
{
    TimeUnload(state, kManyTiles);
}

void EngineUnloadTiles(benchmark::State& state)
{
    TimeUnload(state, kTiles);
}

[[maybe_unused]] const bool kLoadingRegistered = RegisterCase({
    .name = "load_spawn_10000",
    .target = 3.0,
    .engine = EngineLoadCrates,
    .floor = FloorLoadCrates,
    .prepare = PrepareCrates,
    .iterations = kIterations,
});

// Four times the entities may take five times as long: linear growth with a quarter to spare.
[[maybe_unused]] const bool kScalingRegistered = RegisterCase({
    .name = "load_40000_over_10000",
    .target = 5.0,
    .engine = EngineLoadManyTiles,
    .floor = EngineLoadTiles,
    .prepare = PrepareTiles,
    .iterations = kIterations,
});

// Freeing the blocks of a level one by one leaves the engine heap with as many holes as it has entities for a while.
[[maybe_unused]] const bool kUnloadScalingRegistered = RegisterCase({
    .name = "unload_40000_over_10000",
    .target = 5.0,
    .engine = EngineUnloadManyTiles,
    .floor = EngineUnloadTiles,
    .prepare = PrepareTiles,
    .iterations = kIterations,
});

// The name has to match the counter that EngineLoadCrates sets.
[[maybe_unused]] const bool kLimitRegistered = RegisterLimit({.counter = "heap_bytes_per_entity", .limit = 2048});
} // namespace
