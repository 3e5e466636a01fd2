#include "Witness.h"

#include <Tarvel/Components/GfxAndSoundComponent.h>

#include <cmath>
#include <map>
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
};
} // namespace

TEST_F(WorldGridTest, ASparseMatrixBehavesAsAnOrderedMap)
{
    CSparseMatrix<int, 1> matrix;
    std::map<std::int64_t, int> model;
    std::mt19937 random(1);
    const std::int64_t starts[] = {INT64_MIN, -20, INT64_MAX - 39};
    for (int i = 1; i <= 300; ++i)
    {
        const std::int64_t start = starts[random() % 3];
        const std::int64_t key = start + static_cast<int>(random() % 40);
        ASSERT_EQ(matrix.Find(key) != nullptr, model.contains(key)) << key;
        ASSERT_EQ(std::exchange(matrix[key], i), std::exchange(model[key], i)) << key;
    }

    std::vector<std::pair<const std::int64_t, int>> entries;
    for (const auto& [key, value] : matrix)
    {
        entries.emplace_back(key, value);
    }
    EXPECT_THAT(entries, testing::ElementsAreArray(model));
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
