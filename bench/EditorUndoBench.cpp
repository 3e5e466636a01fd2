#include "bench/BenchData.h"
#include "bench/Case.h"
#include "bench/EditorUi.h"
#include "harness/DataFiles.h"
#include "harness/Sandbox.h"

#include <Tarvel/Archive.h>
#include <Tarvel/EntitySystem.h>
#include <Tarvel/History.h>
#include <Tarvel/Layer.h>
#include <Tarvel/World.h>

#include <string>
#include <utility>

using namespace Rocket::Core;

// The editor's undo of a deletion, against reading the same entities from a file, or the same undo at a tenth of the
// size.

namespace
{
constexpr int kDeleted = 20000;

/// The level of the tiles that the editor deletes, one pixel apart, all of them within the rectangle below.
std::string& TilesFile()
{
    static std::string path;
    return path;
}

void PrepareTiles()
{
    GetSandbox().CopySampleData("UI");
    BenchData::Write();
    TilesFile() = BenchData::WriteLatticeLevel("level0", "Tile", kDeleted);
}

std::size_t CountTiles()
{
    return CWorld::GetInstance()->GetLayerByName("main_LD")->GetEntities().size();
}

/// Drags a rectangle over the middle of the view, as the user does, and presses Delete.
void DeleteAround(int halfSide)
{
    Context& context = GetUserInterface();
    const Vector2i size = context.GetDimensions();
    context.ProcessMouseMove(size.x / 2 - halfSide, size.y / 2 - halfSide, 0);
    context.ProcessMouseButtonDown(0, 0);
    context.ProcessMouseMove(size.x / 2 + halfSide, size.y / 2 + halfSide, 0);
    context.ProcessMouseButtonUp(0, 0);
    context.ProcessKeyDown(Input::KI_DELETE, 0);
    context.ProcessKeyUp(Input::KI_DELETE, 0);
}

/// Deletes the whole level of tiles, and lets a step take them out.
void DeleteAllTiles(benchmark::State& state)
{
    constexpr int kHalfSide = 100;
    DeleteAround(kHalfSide);
    CEntitySystem::GetInstance()->UpdatePrePhys();
    if (CountTiles() != 0)
    {
        state.SkipWithError("The rectangle doesn't take every tile");
    }
}

/// The undo of that deletion, and the pass that spawns what it brings back: what the user waits for.
void UndoDeletion(benchmark::State& state)
{
    CHistory& history = *CHistory::GetInstance();
    if (CountTiles() == kDeleted)
    {
        DeleteAllTiles(state);
    }
    for (auto _ : state)
    {
        history.Undo();
        CEntitySystem::GetInstance()->UpdatePrePhys();

        state.PauseTiming();
        if (CountTiles() != kDeleted)
        {
            state.SkipWithError("The undo doesn't bring every tile back");
        }
        history.Redo();
        CEntitySystem::GetInstance()->UpdatePrePhys();
        state.ResumeTiming();
    }
}

/// The same tiles read from the level's file and spawned, as loading the level does.
void LoadTiles(benchmark::State& state)
{
    if (CountTiles() == kDeleted)
    {
        DeleteAllTiles(state);
    }
    for (auto _ : state)
    {
        std::unique_ptr<CLayer> layer = CInputArchive(TilesFile().c_str()).LoadRootObject<CLayer>();
        layer->SpawnEntities();
        CEntitySystem::GetInstance()->UpdatePrePhys();

        state.PauseTiming();
        if (layer->GetEntities().size() != kDeleted)
        {
            state.SkipWithError("The file doesn't hold every tile");
        }
        layer.reset();
        state.ResumeTiming();
    }
}

constexpr int kSmallChain = 1000;
constexpr int kLargeChain = 10 * kSmallChain;

/// Wide enough for the lattice of the large chain, one pixel a unit.
constexpr int kChainHalfSide = 200;

void PrepareChain()
{
    GetSandbox().CopySampleData("UI");
    BenchData::Write();
    BenchData::WriteEmptyLevel("level0");
}

CLayer& GetMainLayer()
{
    return *CWorld::GetInstance()->GetLayerByName("main_LD");
}

/// A chain of tiles on the lattice in the main layer, in play, each bound to the one before it and with the id after
/// its: as a chain read from a level's file is. Returns the ids of the first and the last link.
std::pair<std::uint64_t, std::uint64_t> PlaceChain(int count)
{
    for (int i = 0; i < count; ++i)
    {
        const glm::vec2 point = BenchData::GetLatticePoint(i, count);
        auto link = std::make_unique<CEntity>();
        link->FromString(EntityXml("m_archetypeName='Tile' mPos='" + std::to_string(point.x) + ',' +
                                       std::to_string(point.y) + ",0' m_entityId='" + std::to_string(i + 1) + '\'',
                                   "<CGfxAndSoundComponent/><CBindingComponent mTarget='" + std::to_string(i) + "'/>")
                             .c_str());
        GetMainLayer().AddEntity(std::move(link));
    }
    CEntitySystem::GetInstance()->UpdatePrePhys();
    return {1, static_cast<std::uint64_t>(count)};
}

/// Whether moving the first link moves the last: the chain is whole.
bool IsWhole(std::uint64_t first, std::uint64_t last)
{
    const CHandle<CEntity> root = CEntitySystem::GetInstance()->GetEntity(first);
    const CHandle<CEntity> leaf = CEntitySystem::GetInstance()->GetEntity(last);
    if (!root.IsValid() || !leaf.IsValid())
    {
        return false;
    }
    constexpr glm::vec3 kLift(0.0f, 0.0f, 1.0f);
    const glm::vec3 before = leaf->GetPos();
    root->SetPos(root->GetPos() + kLift);
    const bool followed = leaf->GetPos() == before + kLift;
    root->SetPos(root->GetPos() - kLift);
    return followed;
}

/// The undo of the deletion of a whole chain, and the pass that spawns what it brings back.
template <int Count>
void UndoChainDeletion(benchmark::State& state)
{
    CHistory& history = *CHistory::GetInstance();
    const auto [first, last] = PlaceChain(Count);
    DeleteAround(kChainHalfSide);
    CEntitySystem::GetInstance()->UpdatePrePhys();
    for (auto _ : state)
    {
        history.Undo();
        CEntitySystem::GetInstance()->UpdatePrePhys();

        state.PauseTiming();
        if (GetMainLayer().GetEntities().size() != Count || !IsWhole(first, last))
        {
            state.SkipWithError("The undo doesn't bring the whole chain back");
        }
        history.Redo();
        CEntitySystem::GetInstance()->UpdatePrePhys();
        state.ResumeTiming();
    }
}

[[maybe_unused]] const bool kUndoRegistered = RegisterCase({
    .name = "editor_undo_delete_20000",
    .target = 2.0,
    .engine = UndoDeletion,
    .floor = LoadTiles,
    .prepare = PrepareTiles,
    .inGame = true,
    .iterations = 1,
});
// The links that an undo brings back join their parents as the step finds them.
[[maybe_unused]] const bool kChainRegistered = RegisterCase({
    .name = "editor_undo_delete_chain_10000_over_1000",
    .target = kLinearTarget,
    .engine = UndoChainDeletion<kLargeChain>,
    .floor = UndoChainDeletion<kSmallChain>,
    .prepare = PrepareChain,
    .inGame = true,
    .iterations = 10,
});
} // namespace
