#include "Witness.h"

#include "support/Display.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/Components/WeaponComponent.h>
#include <Tarvel/FixedStep.h>
#include <Tarvel/FreeListAllocator.h>
#include <Tarvel/Sound/SoundManager.h>

#include <cmath>
#include <map>
#include <numbers>
#include <random>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
std::string SpriteXml(int id, const std::string& position, int zBias = 10)
{
    return EntityXml("m_entityId='" + std::to_string(id) + "' mPos='" + position + "'",
                     "<CGfxAndSoundComponent mZBias='" + std::to_string(zBias) + "'/>");
}

/// A shot flies this many steps, some 60 units through about as many cells, before it leaves as at a far wall.
constexpr int kFlightSteps = 100;

/// The gun fires whenever it has cooled down, while its aim turns once.
constexpr int kVolleySteps = 200;
constexpr int kVolleys = 20;

/// What the heap's bytes in use may differ by with the same blocks in use. A block's padding to its alignment, and the
/// few bytes of a free block too small to split off, depend on where the block lands, and blocks that come and go land
/// elsewhere. A leak keeps a block for each cell or shot, which the count of blocks shows, and a list that grew with
/// the distance flown would hold far more than this.
constexpr std::uint64_t kPlacementSlack = 256;

/// Between the places that the volleys are fired from, along a diagonal, so that no two cross the same rows of cells.
constexpr float kVolleySpacing = 1000.0f;

class WorldGridTest : public CWorldTest
{
protected:
    static std::size_t CountIn(const glm::ivec3& cell, int zBias = 10)
    {
        return World().GetBlock(cell.x, cell.y, cell.z, zBias).GetComponents().size();
    }

    static std::vector<std::uint64_t> FindAt(const glm::vec3& position, int minZBias = 0, int maxZBias = 100)
    {
        IWorld& world = World();
        return GetIds(world.GetEntitiesAtPos(position, IWorld::EZBias{minZBias}, IWorld::EZBias{maxZBias}));
    }

    /// Fires a volley from the muzzle, and takes each shot out when it has flown its steps, until all have left.
    /// Returns how many were fired.
    static std::size_t FireVolley(CWeaponComponent& gun, const glm::vec2& muzzle)
    {
        std::map<std::uint64_t, int> firstSteps;
        for (int step = 0; step < kVolleySteps + kFlightSteps + 1; ++step)
        {
            const double turn = 2 * std::numbers::pi * step / kVolleySteps;
            gun.UpdatePrePhys(CFixedStep::kStepSeconds);
            if (step < kVolleySteps)
            {
                gun.Fire(muzzle, {std::cos(turn), std::sin(turn)}, ~std::uint64_t{0}, 0);
            }
            Step();
            // An unspawn takes the shot out of its layer's list at once.
            std::vector<CHandle<CEntity>> leaving;
            for (const std::unique_ptr<CEntity>& shot : World().GetRuntimeLayer()->GetEntities())
            {
                if (step - firstSteps.try_emplace(shot->GetId(), step).first->second == kFlightSteps)
                {
                    leaving.push_back(shot->GetHandle());
                }
            }
            for (CHandle<CEntity>& shot : leaving)
            {
                Entities().UnSpawnEntity(std::move(shot));
            }
        }
        Step();
        return firstSteps.size();
    }
};
} // namespace

TEST_F(WorldGridTest, ASparseMatrixBehavesAsAnOrderedMapAndKeepsNoLevelWithoutKeys)
{
    CSparseMatrix<int, 2> matrix;
    std::map<std::array<std::int64_t, 2>, int> model;
    std::mt19937 random(1);
    // Enough keys to a level that its chunks fill, split, and then empty and join.
    constexpr int kSpread = 400;
    constexpr int kSteps = 20000;
    const std::int64_t starts[] = {INT64_MIN, -kSpread / 2, INT64_MAX - kSpread + 1};
    const auto pick = [&](int spread) { return starts[random() % 3] + static_cast<int>(random() % spread); };
    for (int i = 1; i <= kSteps; ++i)
    {
        const std::array<std::int64_t, 2> keys{pick(2), pick(kSpread)};
        ASSERT_EQ(matrix.FindLeaf(keys) != nullptr, model.contains(keys)) << keys[0] << ' ' << keys[1];
        if (random() % 3 < (i <= kSteps / 2 ? 1U : 2U))
        {
            matrix.EraseLeaf(keys);
            model.erase(keys);
        }
        else
        {
            ASSERT_EQ(std::exchange(matrix.GetLeaf(keys), i), std::exchange(model[keys], i));
        }
    }

    std::vector<std::pair<const std::array<std::int64_t, 2>, int>> entries;
    matrix.ForEach([&](std::int64_t outer, CSparseMatrix<int, 1>& level) {
        EXPECT_FALSE(level.IsEmpty()) << outer;
        level.ForEach([&](std::int64_t inner, int value) { entries.push_back({{outer, inner}, value}); });
    });
    EXPECT_THAT(entries, testing::ElementsAreArray(model));

    for (const auto& [keys, value] : model)
    {
        matrix.EraseLeaf(keys);
    }
    EXPECT_TRUE(matrix.IsEmpty());
}

TEST_F(WorldGridTest, ASpriteIsInTheOneCellNearestToItsEntity)
{
    LoadEntities(SpriteXml(1, "0,0,0"));
    Step();
    const std::pair<glm::vec3, glm::ivec3> moves[] = {
        {{0.5f, -0.5f, 1.5f}, {1, -1, 2}},
        {{0.49999997f, -2.6f, 0.0f}, {0, -3, 0}},
        {{1e30f, -1e30f, 3e9f}, {INT32_MAX, INT32_MIN, INT32_MAX}},
        {{NAN, INFINITY, -INFINITY}, {0, INT32_MAX, INT32_MIN}},
        {{1.4f, 0.0f, 0.0f}, {1, 0, 0}},
    };
    glm::ivec3 previous(0);
    for (const auto& [position, cell] : moves)
    {
        SCOPED_TRACE(testing::PrintToString(position));
        Find(1)->SetPos(position);
        EXPECT_EQ(CountIn(cell), 1U);
        EXPECT_EQ(CountIn(std::exchange(previous, cell)), 0U);
    }

    World().RemoveFromWorldBlock(Find(1)->GetHandle(), {5, 5, 5});
    EXPECT_EQ(CountIn(previous), 1U);
    World().RemoveFromWorldBlock(Find(1)->GetHandle(), {0.6f, 0, 0});
    EXPECT_EQ(CountIn(previous), 0U);
}

TEST_F(WorldGridTest, ASpriteIsFiledOnceAndNeverOutlivesItsPlace)
{
    LoadEntities(SpriteXml(1, "0,0,0"));
    Find(1)->SetPos({1, 0, 0});
    Step();
    EXPECT_EQ(CountIn({1, 0, 0}), 1U) << "moved before its spawn";

    Find(1)->FromString(SpriteXml(1, "2,0,0", 4).c_str());
    EXPECT_EQ(CountIn({1, 0, 0}), 0U) << "replaced";
    EXPECT_EQ(CountIn({2, 0, 0}, 4), 1U);

    {
        CEntity neverSpawned(*Find(1));
        neverSpawned.SetPos({3, 0, 0});
        neverSpawned.FromString(SpriteXml(1, "4,0,0").c_str());
        EXPECT_EQ(CountIn({3, 0, 0}, 4), 0U) << "replaced without a spawn";
        neverSpawned.SetPos({5, 0, 0});
        EXPECT_EQ(CountIn({5, 0, 0}), 1U);
    }
    EXPECT_EQ(CountIn({5, 0, 0}), 0U) << "destroyed";

    CEntity* entity = Find(1);
    entity->AddComponent<CWitnessComponent>()->m_onCall = [entity](std::string_view call) {
        if (call == "OnShutDown")
        {
            entity->SetPos({6, 0, 0});
        }
    };
    Entities().UnSpawnEntity(entity->GetHandle());
    Step();
    EXPECT_EQ(CountIn({2, 0, 0}, 4) + CountIn({6, 0, 0}, 4), 0U) << "pooled, and moved on its way out";
}

TEST_F(WorldGridTest, ACellKeepsTheOrderOfItsSpritesAsTheyLeaveAndComeBack)
{
    std::string sprites;
    for (int id = 1; id <= 8; ++id)
    {
        sprites += SpriteXml(id, "0,0,0");
    }
    LoadEntities(sprites);
    Step();
    const auto moveTo = [](float x, std::initializer_list<int> ids) {
        for (const int id : ids)
        {
            Find(id)->SetPos({x, 0, 0});
        }
    };

    moveTo(5, {3});
    moveTo(0, {3});
    EXPECT_THAT(FindAt({0, 0, 0}), ElementsAre(1, 2, 4, 5, 6, 7, 8, 3));
    moveTo(5, {2, 4, 5, 6, 8});
    moveTo(5, {7});
    EXPECT_THAT(FindAt({0, 0, 0}), ElementsAre(1, 3));
    moveTo(0, {6, 2});
    EXPECT_THAT(FindAt({0, 0, 0}), ElementsAre(1, 3, 6, 2));
    EXPECT_THAT(FindAt({5, 0, 0}), ElementsAre(4, 5, 8, 7));
}

TEST_F(WorldGridTest, ACellGivesBackTheRoomOfSpritesThatLeft)
{
    constexpr int kSprites = 1000;
    constexpr int kStaying = 10;
    std::string sprites;
    for (int id = 1; id <= kSprites; ++id)
    {
        sprites += SpriteXml(id, "0,0,0");
    }
    sprites += SpriteXml(kSprites + 1, "9,0,0");
    LoadEntities(sprites);
    Step();
    for (int id = kStaying + 1; id <= kSprites; ++id)
    {
        Find(id)->SetPos({5, 0, 0});
    }
    EXPECT_EQ(CountIn({0, 0, 0}), std::size_t{kStaying});
    EXPECT_LE(World().GetBlock(0, 0, 0, 10).GetRoom(), 4U * kStaying);
    // A cell of one sprite, as most are, takes no room of its own.
    EXPECT_EQ(CountIn({9, 0, 0}), 1U);
    EXPECT_EQ(World().GetBlock(9, 0, 0, 10).GetRoom(), 0U);
}

TEST_F(WorldGridTest, APositionQueryTruncatesAndGoesByZBias)
{
    WriteLevel({{"sky", LayerXml("sky", SpriteXml(9, "0,0,0"), "mParallaxEnabled='1'")},
                {"main", LayerXml("main", SpriteXml(1, "0,0,0", 5) + SpriteXml(2, "0,0,0", 3) +
                                              SpriteXml(3, "0,0,0", -1) + SpriteXml(4, "0.7,0,0"))}});
    Load();
    Step();

    EXPECT_THAT(FindAt({0.7f, -0.7f, 0.9f}), ElementsAre(2, 1));
    EXPECT_THAT(FindAt({0, 0, 0}, 5, 5), ElementsAre(1));
    EXPECT_THAT(FindAt({0, 0, 0}, 4, -1), ElementsAre(3, 1)) << "the bounds compare as unsigned numbers";
    EXPECT_THAT(FindAt({1, 0, 0}), ElementsAre(4));
    EXPECT_THAT(FindAt({0, 0, 1}), IsEmpty());
    EXPECT_THAT(FindAt({NAN, 1e30f, 0}), IsEmpty());
}

TEST_F(WorldGridTest, TheProjectionIsUndoneAtAGivenHeight)
{
    m_sandbox.Write("world/level0/layer_list.xml", "<CWorld mXGridIsoCoefs='32,-32,4' mYGridIsoCoefs='16,8,-64'/>");
    Load();
    EXPECT_EQ(World().ThreeDToIso({3, -1, 2}, 0.5f), glm::vec2(68, -44));
    EXPECT_EQ(World().IsoToThreeD({68, -44}, 2.0f, 0.5f), glm::vec3(3, -1, 2));
}

TEST_F(WorldGridTest, ShotsThatFlyFarAndLeaveGiveBackAllTheyTookOfTheHeap)
{
    StartDisplay();
    m_sandbox.CopySampleData();
    ISoundManager::InitSingleton();
    WriteLevel({{"main_LD", LayerXml("main_LD")}});
    Load();
    Step();
    CEntity gun(CArchetype::Find("Handgun")->GetEntity());
    gun.GetComponent<CWeaponComponent>()->OnAddToWorld();

    // The first volley leaves as many shots in the pool as ever fly at once.
    EXPECT_GT(FireVolley(*gun.GetComponent<CWeaponComponent>(), {0, 0}), 20U);
    ASSERT_THAT(World().GetRuntimeLayer()->GetEntities(), IsEmpty());
    const FreeListAllocator& heap = *FreeListAllocator::GetInstance();
    const std::uint64_t before = heap.getUsedMemory();
    const std::uint64_t blocksBefore = heap.getNumAllocations();

    for (int volley = 1; volley <= kVolleys; ++volley)
    {
        FireVolley(*gun.GetComponent<CWeaponComponent>(), glm::vec2(kVolleySpacing * static_cast<float>(volley)));
    }
    ASSERT_THAT(World().GetRuntimeLayer()->GetEntities(), IsEmpty());
    EXPECT_LE(heap.getNumAllocations(), blocksBefore);
    EXPECT_LE(heap.getUsedMemory(), before + kPlacementSlack);
}
