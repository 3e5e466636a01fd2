#include "bench/BenchData.h"
#include "bench/Case.h"
#include "bench/Levels.h"
#include "harness/DataFiles.h"
#include "harness/Engine.h"
#include "harness/Sandbox.h"

#include <Tarvel/World.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

// Levels of the shapes that a search of a list for each element of another would make quadratic: many children of one
// parent, many archetypes, many sprites on one spot, a long row of sprites with gaps, many layers, and many states of
// one resource set. Each case does ten times as much against a tenth, so that linear costs 10.

namespace
{
constexpr int kSmall = 10000;
constexpr int kLarge = 10 * kSmall;

/// Each archetype makes this many entities of a level.
constexpr int kEntitiesPerArchetype = 10;
constexpr int kRootId = 1;

/// Each iteration but the first tears the last level down first, which takes about as long as loading it.
constexpr benchmark::IterationCount kIterations = 1;

constexpr char kSmallStar[] = "star_small";
constexpr char kLargeStar[] = "star_large";
constexpr char kSmallChain[] = "chain_small";
constexpr char kLargeChain[] = "chain_large";
constexpr char kSmallStack[] = "stack_small";
constexpr char kLargeStack[] = "stack_large";
constexpr char kSmallRow[] = "row_small";
constexpr char kLargeRow[] = "row_large";
constexpr char kSmallRandomRow[] = "random_row_small";
constexpr char kLargeRandomRow[] = "random_row_large";
constexpr char kSmallRandomLattice[] = "random_lattice_small";
constexpr char kLargeRandomLattice[] = "random_lattice_large";
constexpr char kSmallLayers[] = "layers_small";
constexpr char kLargeLayers[] = "layers_large";
constexpr char kSmallStates[] = "states_small";
constexpr char kLargeStates[] = "states_large";

/// Layers and a resource set's states: each layer is a file opened and read, and each state loads its sprite sheet, so
/// fewer of them than of entities.
constexpr int kFewer = 1000;
constexpr int kMore = 10 * kFewer;

/// Between the posts of a row, so that no two are neighbours in the grid.
constexpr int kRowSpacing = 2;

std::string Position(int index, int count)
{
    const glm::vec2 point = BenchData::GetLatticePoint(index, count);
    return " mPos='" + std::to_string(point.x) + ',' + std::to_string(point.y) + ",0'";
}

std::string IdAttribute(int id)
{
    return " m_entityId='" + std::to_string(id) + '\'';
}

std::string BindingXml(int parent)
{
    return "<CGfxAndSoundComponent/><CBindingComponent mTarget='" + std::to_string(parent) + "'/>";
}

std::string LinkName(int index)
{
    return "Link" + std::to_string(index);
}

void WriteLevel(const std::string& level, const std::string& entities)
{
    GetSandbox().Write("world/" + level + "/layer_list.xml", LayerListXml({"main_LD"}));
    GetSandbox().Write("world/" + level + "/main_LD.xml", LayerXml("main_LD", entities));
}

/// A root and `children` tiles bound to it, the root first in the file, as a level's parent of everything often is.
void WriteStar(const std::string& level, int children)
{
    std::string entities = EntityXml("m_archetypeName='Tile'" + IdAttribute(kRootId), "<CGfxAndSoundComponent/>");
    for (int i = 0; i < children; ++i)
    {
        entities += EntityXml("m_archetypeName='Tile'" + Position(i, children) + IdAttribute(kRootId + 1 + i),
                              BindingXml(kRootId));
    }
    WriteLevel(level, entities);
}

void PrepareStars()
{
    BenchData::Write();
    WriteStar(kSmallStar, kSmall);
    WriteStar(kLargeStar, kLarge);
}

/// A chain of `count` links, each bound to the one before it, each of an archetype of its own among count / 10; the
/// archetypes are taken in turn.
void WriteChain(const std::string& level, int count)
{
    std::string entities;
    for (int i = 0; i < count; ++i)
    {
        const std::string name = LinkName(i % (count / kEntitiesPerArchetype));
        const int id = kRootId + i;
        entities += EntityXml("m_archetypeName='" + name + '\'' + Position(i, count) + IdAttribute(id),
                              i == 0 ? "<CGfxAndSoundComponent/>" : BindingXml(id - 1));
    }
    WriteLevel(level, entities);
}

/// The small chain's archetypes come first in the database, where a search in file order would find them soonest, as
/// it would in a database of their number.
void PrepareChains()
{
    BenchData::Write();
    std::string archetypes;
    for (int i = 0; i < kLarge / kEntitiesPerArchetype; ++i)
    {
        archetypes += ArchetypeXml(LinkName(i), "<CGfxAndSoundComponent mResourceSet='Box'/>",
                                   "mAngle='" + std::to_string(i % 360) + '\'');
    }
    GetSandbox().Write("databases/Archetype.xml", DatabaseXml("Archetype", archetypes));
    WriteChain(kSmallChain, kSmall);
    WriteChain(kLargeChain, kLarge);
}

/// `count` tiles, the position of each given by its index.
template <class Place>
void WriteTiles(const std::string& level, int count, Place place)
{
    std::string entities;
    for (int i = 0; i < count; ++i)
    {
        entities += EntityXml("m_archetypeName='Tile' mPos='" + place(i) + "'" + IdAttribute(kRootId + i),
                              "<CGfxAndSoundComponent/>");
    }
    WriteLevel(level, entities);
}

/// Tiles that all stand on one spot, in one cell of the grid.
void PrepareStacks()
{
    BenchData::Write();
    const auto origin = [](int /*index*/) { return std::string("0,0,0"); };
    WriteTiles(kSmallStack, kSmall, origin);
    WriteTiles(kLargeStack, kLarge, origin);
}

/// Tiles along one row with a gap after each.
void PrepareRows()
{
    BenchData::Write();
    const auto post = [](int index) { return std::to_string(index * kRowSpacing) + ",0,0"; };
    WriteTiles(kSmallRow, kSmall, post);
    WriteTiles(kLargeRow, kLarge, post);
}

/// The numbers from 0 to count - 1, in an order of their own for each count.
std::vector<int> Shuffled(int count)
{
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::ranges::shuffle(order, std::mt19937(static_cast<std::mt19937::result_type>(count)));
    return order;
}

/// The row's tiles, filed in random order, each new key of the grid falling anywhere among the keys before it.
void PrepareRandomRows()
{
    BenchData::Write();
    for (const auto& [level, count] : {std::pair{kSmallRandomRow, kSmall}, {kLargeRandomRow, kLarge}})
    {
        const std::vector<int> order = Shuffled(count);
        WriteTiles(level, count, [&](int index) {
            return std::to_string(order[static_cast<std::size_t>(index)] * kRowSpacing) + ",0,0";
        });
    }
}

/// A square of tiles, filed in random order.
void PrepareRandomLattices()
{
    BenchData::Write();
    for (const auto& [level, tiles] : {std::pair{kSmallRandomLattice, kSmall}, {kLargeRandomLattice, kLarge}})
    {
        const int count = tiles;
        const std::vector<int> order = Shuffled(count);
        WriteTiles(level, count, [&](int index) {
            const glm::vec2 point = BenchData::GetLatticePoint(order[static_cast<std::size_t>(index)], count);
            return std::to_string(point.x) + ',' + std::to_string(point.y) + ",0";
        });
    }
}

/// `count` layers of one tile each, every one in a file of its own.
void WriteLayers(const std::string& level, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
    {
        names.push_back("layer" + std::to_string(i));
        GetSandbox().Write(
            "world/" + level + '/' + names.back() + ".xml",
            LayerXml(names.back(), EntityXml("m_archetypeName='Tile'" + Position(i, count) + IdAttribute(kRootId + i),
                                             "<CGfxAndSoundComponent/>")));
    }
    GetSandbox().Write("world/" + level + "/layer_list.xml", LayerListXml(names));
}

void PrepareLayers()
{
    BenchData::Write();
    WriteLayers(kSmallLayers, kFewer);
    WriteLayers(kLargeLayers, kMore);
}

/// A resource set of `count` states, the one that sprites start in last, and an archetype of a sprite of it.
void AddStates(const std::string& set, int count, std::string& sets, std::string& archetypes)
{
    std::string states;
    for (int i = 0; i < count; ++i)
    {
        const std::string name = i + 1 == count ? "default" : "state" + std::to_string(i);
        states += "<CState mName='" + name + "' mSpritesheetPath='" + BenchData::kSpriteSheet +
                  "' mFrameWidth='16' mFrameHeight='16' mFrameCount='1'/>";
    }
    sets += "<CResourceSet mName='" + set + "'><mStates>" + states + "</mStates></CResourceSet>";
    archetypes += ArchetypeXml(set, "<CGfxAndSoundComponent mResourceSet='" + set + "'/>");
}

/// As many sprites as their resource set has states.
void PrepareStates()
{
    BenchData::Write();
    std::string sets;
    std::string archetypes;
    AddStates(kSmallStates, kFewer, sets, archetypes);
    AddStates(kLargeStates, kMore, sets, archetypes);
    GetSandbox().Write("databases/ResourceSet.xml", DatabaseXml("ResourceSet", sets));
    GetSandbox().Write("databases/Archetype.xml", DatabaseXml("Archetype", archetypes));
    for (const auto& [level, count] : {std::pair{kSmallStates, kFewer}, {kLargeStates, kMore}})
    {
        std::string entities;
        for (int i = 0; i < count; ++i)
        {
            entities += EntityXml("m_archetypeName='" + std::string(level) + '\'' + Position(i, count) +
                                      IdAttribute(kRootId + i),
                                  "<CGfxAndSoundComponent/>");
        }
        WriteLevel(level, entities);
    }
}

template <const char* Level>
void Load(benchmark::State& state)
{
    TimeLoad(state, Level);
}

template <const char* Level>
void Unload(benchmark::State& state)
{
    TimeUnload(state, Level);
}

/// Writes every layer of the level in play back to its file.
template <const char* Level>
void Save(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        UnloadLevel();
        PutInPlay(Level);
        state.ResumeTiming();

        if (!CWorld::GetInstance()->Save())
        {
            state.SkipWithError("The level was not saved");
        }
    }
}

/// Each case of the file: the engine at ten times the work of its floor.
bool RegisterShape(const char* name, SCase::Function engine, SCase::Function floor, void (*prepare)())
{
    return RegisterLinearCase(name, engine, floor, prepare, kIterations);
}

[[maybe_unused]] const bool kStarRegistered =
    RegisterShape("load_star_100000_over_10000", Load<kLargeStar>, Load<kSmallStar>, PrepareStars);

[[maybe_unused]] const bool kArchetypesRegistered =
    RegisterShape("load_archetypes_100000_over_10000", Load<kLargeChain>, Load<kSmallChain>, PrepareChains);

// Each tile that leaves takes its place out of the one cell's list.
[[maybe_unused]] const bool kStackRegistered =
    RegisterShape("unload_stack_100000_over_10000", Unload<kLargeStack>, Unload<kSmallStack>, PrepareStacks);

[[maybe_unused]] const bool kRowRegistered =
    RegisterShape("load_row_100000_over_10000", Load<kLargeRow>, Load<kSmallRow>, PrepareRows);

[[maybe_unused]] const bool kRandomRowRegistered =
    RegisterShape("load_random_row_100000_over_10000", Load<kLargeRandomRow>, Load<kSmallRandomRow>, PrepareRandomRows);

[[maybe_unused]] const bool kRandomLatticeRegistered =
    RegisterShape("load_random_lattice_100000_over_10000", Load<kLargeRandomLattice>, Load<kSmallRandomLattice>,
                  PrepareRandomLattices);

// Each layer that is read is checked against those read before it for a file listed twice.
[[maybe_unused]] const bool kLayersRegistered =
    RegisterShape("load_layers_10000_over_1000", Load<kLargeLayers>, Load<kSmallLayers>, PrepareLayers);

// Each file that the save writes replaces the last through a temporary file of its own, in the level's folder.
[[maybe_unused]] const bool kSavedLayersRegistered =
    RegisterShape("save_layers_10000_over_1000", Save<kLargeLayers>, Save<kSmallLayers>, PrepareLayers);

// Each sprite that spawns looks up the state that it starts in.
[[maybe_unused]] const bool kStatesRegistered =
    RegisterShape("load_states_10000_over_1000", Load<kLargeStates>, Load<kSmallStates>, PrepareStates);
} // namespace
