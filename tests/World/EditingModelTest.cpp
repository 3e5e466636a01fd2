/*
 * Drives a level through random placing, deleting, changing, undoing, stepping and saving, and
 * compares it with a simple model after each action. m_levels holds the expected level for each
 * point of the history and m_current says which point is in force: an edit adds a point through
 * Branch, while Travel moves between points. An edit must add one operation to CHistory and one
 * Level to the model, or the two run out of step.
 */
#include "Witness.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/History.h>

#include <random>

namespace
{
constexpr int kFloorSize = 3;
constexpr int kZBias = 10;
constexpr std::array kLayers{"a", "b"};
constexpr std::array kArchetypes{"Plain", "Placed"};

/// What a level should hold of an entity: its layer, archetype, x, y, mirroring and its witness's value.
using Record = std::tuple<std::string, std::string, float, float, bool, int>;
using Level = std::multimap<std::uint64_t, Record>;

// Files entities by id in a multimap, so that two entities with one id would both show in a
// comparison. Both components read here must be present, so each archetype used has them.
void Describe(const CLayer& layer, Level& level)
{
    for (const auto& entity : layer.GetEntities())
    {
        level.emplace(entity->GetId(),
                      Record(layer.GetName(), entity->GetArchetypeName(), entity->GetPos().x, entity->GetPos().y,
                             entity->GetComponent<CGfxAndSoundComponent>()->IsMirrored(),
                             entity->GetComponent<CWitnessComponent>()->m_value));
    }
}

/// Edits a level at random as an editor would, beside a model that is one Level for each point of the history.
class EditingModelTest : public CWorldTest, public testing::WithParamInterface<unsigned>
{
protected:
    EditingModelTest()
    {
        // The files must be written before Load reads them. Placed has a position and mirroring of
        // its own, so an entity placed at 1,1 has its position left out of its text and must get
        // it back from the archetype.
        WriteDatabase("Archetype",
                      ArchetypeXml("Plain", "<CGfxAndSoundComponent/><CWitnessComponent m_value='1'/>") +
                          ArchetypeXml("Placed",
                                       "<CGfxAndSoundComponent mMirrored='1'/><CWitnessComponent m_value='2'/>"
                                       "<CRigidBody2DComponent/>",
                                       "m_archetypeName='Placed' mPos='1,1,0'"));
        WriteLevel({{"a", LayerXml("a")}, {"b", LayerXml("b")}});
        Load();
    }

    // Takes a remainder and not a standard distribution, whose results may differ between
    // libraries, so that a seed gives the same picks with each of them. The count must not be 0.
    int Pick(std::size_t count) { return static_cast<int>(m_random() % count); }
    glm::vec3 PickPosition() { return {Pick(kFloorSize), Pick(kFloorSize), 0}; }
    Level::iterator PickEntity(Level& level) { return std::next(level.begin(), Pick(level.size())); }

    /// The model of the operation that is about to be added.
    Level& Branch()
    {
        // Drops the points after the current one, as an edit made after an undo ends the redos,
        // then adds a copy of the current level. With 5 levels and m_current 2, levels 0 to 2 stay
        // and the copy becomes level 3.
        m_levels.resize(++m_current);
        return m_levels.emplace_back(Level(m_levels.back()));
    }

    void Place()
    {
        const int kind = Pick(kArchetypes.size());
        const char* layer = kLayers.at(Pick(kLayers.size()));
        const glm::vec3 position = PickPosition();
        const bool mirrored = Pick(2) != 0;
        const auto entity = Entities().SpawnFromArchetype(position, CArchetype::Find(kArchetypes.at(kind)), mirrored,
                                                          World().GetLayerByName(layer), true);
        // kind + 1 is the archetype's m_value, so the order of kArchetypes must match the values
        // written in the constructor.
        Branch().emplace(entity->GetId(),
                         Record(layer, kArchetypes.at(kind), position.x, position.y, mirrored, kind + 1));
    }

    void Delete()
    {
        Level& level = Branch();
        const std::uint64_t id = level.extract(PickEntity(level)).key();
        CLayer* layer = Find(id)->GetLayer();
        // Adding the operation also runs it, as nothing else here deletes the entity. The lambdas
        // keep an id or a text and no handle to the entity, because an undo makes a new entity
        // with the old id. The text is taken while the entity still exists.
        m_history.AddOperation(
            [=](geString& name) {
                layer->DestroyEntity(Entities().GetEntity(id));
                name = "Delete";
            },
            [=, text = Find(id)->ToString()] {
                CEntity entity;
                entity.FromString(*text);
                layer->AddEntityCopy(entity, false);
            });
    }

    void Change()
    {
        // Branching comes first, so that the record changed belongs to the new point and earlier
        // points keep theirs.
        auto& [key, record] = *PickEntity(Branch());
        const std::uint64_t id = key;
        const glm::vec3 position = PickPosition();
        const int value = Pick(3);
        std::tie(std::get<2>(record), std::get<3>(record), std::get<5>(record)) =
            std::tuple(position.x, position.y, value);
        m_history.AddOperation(
            [=](geString& name) {
                Find(id)->SetPos(position);
                Find(id)->GetComponent<CWitnessComponent>()->m_value = value;
                name = "Change";
            },
            [id, text = Find(id)->ToString()] { Find(id)->FromString(*text); });
    }

    void Travel()
    {
        // Moves by -4 to 4 points and stays inside the history: from point 2 of 4 levels, a pick
        // of 8 leads to 6, which is clamped to 3.
        m_current = std::clamp(m_current + Pick(9) - 4, 0, static_cast<int>(m_levels.size()) - 1);
        m_history.GoTo(static_cast<std::uint64_t>(m_current));
    }

    /// The game borrows from the pool that deleted entities go to, and gives back.
    void Shoot()
    {
        CArchetype* archetype = CArchetype::Find(kArchetypes.at(Pick(kArchetypes.size())));
        // Uses no history and none of the compared layers, so the model stays as it is.
        Entities().UnSpawnEntity(Entities().SpawnFromArchetype(PickPosition(), archetype, false, nullptr, false));
    }

    void StepAndCheck()
    {
        Step();
        std::vector<std::uint64_t> expected;
        std::vector<std::uint64_t> filed;
        for (const auto& [id, record] : m_levels.at(m_current))
        {
            expected.push_back(id);
        }
        // Cell 5 is the block at x 2, y 1. The expected ids need no sorting, as a multimap is
        // walked in the order of its keys.
        for (int cell = 0; cell < kFloorSize * kFloorSize; ++cell)
        {
            const glm::ivec3 position(cell % kFloorSize, cell / kFloorSize, 0);
            for (const auto* sprite : World().GetBlock(position.x, position.y, 0, kZBias).GetComponents())
            {
                ASSERT_EQ(sprite->GetEntity()->GetPos(), glm::vec3(position));
                filed.push_back(sprite->GetEntity()->GetId());
            }
        }
        EXPECT_THAT(filed, testing::WhenSorted(expected));
        EXPECT_THAT(GetIds(Entities().GetEntitiesInWorldRect({0, 0}, {kFloorSize, kFloorSize}, 0.0f)),
                    testing::WhenSorted(expected));
    }

    void SaveAndCheck()
    {
        ASSERT_TRUE(World().Save());
        Level saved;
        for (const std::string layer : kLayers)
        {
            Describe(*ReadLayer(m_sandbox.Read("world/level0/" + layer + ".xml")), saved);
        }
        EXPECT_EQ(saved, m_levels.at(m_current));
    }

    // On an empty level the pick is among 7 actions instead of 9, which leaves out Delete and
    // Change, as PickEntity would have nothing to pick from.
    void ActAndCheck()
    {
        using Self = EditingModelTest;
        // Those that need an entity come last.
        constexpr std::array kActions{&Self::Place,        &Self::Place,  &Self::Travel,
                                      &Self::Travel,       &Self::Shoot,  &Self::StepAndCheck,
                                      &Self::SaveAndCheck, &Self::Delete, &Self::Change};
        (this->*kActions.at(Pick(kActions.size() - (m_levels.at(m_current).empty() ? 2 : 0))))();

        Level live;
        for (const char* layer : kLayers)
        {
            Describe(*World().GetLayerByName(layer), live);
        }
        EXPECT_EQ(live, m_levels.at(m_current));
        ExpectReports({});
    }

private:
    CHistory& m_history = *CHistory::GetInstance();
    std::mt19937 m_random{GetParam()};
    // One empty level, for the point before the first operation.
    std::vector<Level> m_levels{1};
    // Both the index into m_levels and the position handed to CHistory::GoTo.
    int m_current = 0;
};
} // namespace

TEST_P(EditingModelTest, AnySequenceOfEditsUndosStepsAndSavesGivesTheRightLevel)
{
    // Ends at the first failure, since later actions would start from a level that already differs
    // from the model.
    for (int action = 0; action < 600 && !HasFailure(); ++action)
    {
        SCOPED_TRACE(action);
        ActAndCheck();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditingModelTest, testing::Values(1U, 2U, 3U));
