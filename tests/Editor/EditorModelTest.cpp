#include "EditorTest.h"

#include <Tarvel/Archive.h>
#include <Tarvel/Components/BindingComponent.h>
#include <Tarvel/EntitySystem.h>

#include <random>
#include <set>
#include <sstream>

using namespace Rocket::Core;

namespace
{
constexpr std::array kLayers{"main_LD", "floor"};
constexpr int kColumns = 5;
constexpr int kRows = 4;
constexpr int kSpacing = 20;
/// How far from the middle a corner of a rectangle, or a point clicked, may lie, in the level's units.
constexpr int kReachX = 60;
constexpr int kReachY = 45;
constexpr int kSequenceLength = 80;

/// What the level holds of an entity: its layer, its text as a save writes it (id, archetype, position, components),
/// and the entity of the level that its binding resolves to, 0 for none.
struct SEntityState
{
    std::string layer;
    std::string text;
    std::uint64_t boundTo = 0;

    bool operator==(const SEntityState&) const = default;
};

/// The level, by id. What is selected is not part of it: a click on empty ground deselects without a record, and a
/// row's selection is then what its operation left or what the undo of the next one restores.
using Level = std::map<std::uint64_t, SEntityState>;

/// What the first level has that the second has not, and the other way round.
std::string Difference(const Level& first, const Level& second)
{
    std::ostringstream text;
    for (const auto& [level, other, sign] : {std::tuple(&first, &second, '-'), std::tuple(&second, &first, '+')})
    {
        for (const auto& [id, entity] : *level)
        {
            if (const auto found = other->find(id); found == other->end() || found->second != entity)
            {
                text << sign << id << " in " << entity.layer << ", bound to " << entity.boundTo << ": " << entity.text;
            }
        }
    }
    return text.str();
}

std::string Sprite(std::uint64_t id, int x, int y, const std::string& more = {})
{
    return EntityXml("m_entityId='" + std::to_string(id) + "' mPos='" + std::to_string(x) + ',' + std::to_string(y) +
                         ",0'",
                     "<CGfxAndSoundComponent/>" + more);
}

/// Edits the level at random through the editor's own input: selects with rectangles, with Shift or without,
/// deletes, duplicates and drops, places from the browser, and jumps about the history by any number of rows. After
/// each edit the level is noted for its row of the history; after each move in the history it must be what was
/// noted there, as a step of one row at a time gives it, and a fixed step must change nothing. The history's rows and
/// its flag of unsaved changes follow a model of their own: an edit that changes nothing records nothing and keeps
/// every row.
class EditorModelTest : public CEditorTest, public testing::WithParamInterface<unsigned>
{
protected:
    EditorModelTest()
    {
        WriteDatabase("Archetype", ArchetypeXml("Crate", "<CGfxAndSoundComponent/>"));
        WriteLevelFiles();
    }

    /// A floor of tiles, and on it things of which every other one is bound to the one before.
    void WriteLevelFiles() const
    {
        std::string floor;
        std::string things;
        for (int cell = 0; cell < kColumns * kRows; ++cell)
        {
            const int x = (cell % kColumns - kColumns / 2) * kSpacing;
            const int y = (cell / kColumns) * kSpacing - kSpacing * (kRows - 1) / 2;
            floor += Sprite(100 + cell, x, y);
            if (cell % 2 == 0)
            {
                const std::uint64_t id = 1 + cell;
                const std::string binding = "<CBindingComponent mTarget='" + std::to_string(id - 2) + "'/>";
                things += Sprite(id, x + kSpacing / 2, y + kSpacing / 2, cell % 4 == 2 ? binding : "");
            }
        }
        WriteLevel({{"main_LD", LayerXml("main_LD", things)}, {"floor", LayerXml("floor", floor)}});
    }

    int Pick(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    glm::ivec2 PickPoint()
    {
        return PointOf(static_cast<float>(Pick(-kReachX, kReachX)), static_cast<float>(Pick(-kReachY, kReachY)));
    }

    static Level Describe()
    {
        Level level;
        for (const char* layer : kLayers)
        {
            for (const auto& entity : World().GetLayerByName(layer)->GetEntities())
            {
                EXPECT_EQ(Entities().GetEntity(entity->GetId()).Get(), entity.get()) << "the index finds each entity";
                const SEntityState state{layer, std::string(*entity->ToString()), BoundTo(*entity)};
                EXPECT_TRUE(level.emplace(entity->GetId(), state).second) << "one entity for each id";
            }
        }
        constexpr float kEverywhere = 1e6f;
        EXPECT_EQ(Entities().GetEntitiesInScreenRect(glm::vec2(-kEverywhere), glm::vec2(2 * kEverywhere)).size(),
                  level.size())
            << "and finds no other";
        return level;
    }

    static std::uint64_t BoundTo(const CEntity& entity)
    {
        const auto* binding = entity.GetComponent<CBindingComponent>();
        const CHandle<CEntity> target = binding ? binding->GetTarget() : CHandle<CEntity>();
        return target.IsValid() && Entities().IsInLevel(*target.Get()) ? target->GetId() : 0;
    }

    void SelectInRect() { Drag(PickPoint(), PickPoint(), Pick(0, 1) * kShift); }
    void Delete() { Press(Input::KI_DELETE); }

    /// The duplicates follow the mouse a while, and drop where it clicks.
    void DuplicateAndDrop()
    {
        Press(Input::KI_C, kControl);
        for (int move = Pick(0, 2); move > 0; --move)
        {
            MoveTo(PickPoint());
        }
        ClickAt(PickPoint());
    }

    /// Picks the crate, mirrored or not, and clicks it into the level, where it is placed in the next step.
    void Place()
    {
        ClickOn(Get("archetypes_btn"));
        GetContext("default")->Update();
        if (Pick(0, 1) != 0)
        {
            ClickOn(Get("mirrored"));
        }
        ClickOn(Field(*Rows("archetype_list").at(0)));
        ClickAt(PickPoint());
        Press(Input::KI_ESCAPE);
        ClickOn(Get("archetypes_btn"));
        Step();
    }

    /// To any row.
    void Jump()
    {
        History().GoTo(static_cast<std::uint64_t>(Pick(0, static_cast<int>(History().GetOperationCount()) - 1)));
    }
    void Undo() { History().Undo(); }
    void Redo() { History().Redo(); }

    /// Saves with the button, and reads each layer's file back: the level as it stands, with no id twice.
    void SaveAndRead()
    {
        Get("save_btn").DispatchEvent("click", {});
        ASSERT_FALSE(History().IsDirty());
        m_dirty = false;
        Level saved;
        for (const char* layer : kLayers)
        {
            std::istringstream file(m_sandbox.Read(std::string("world/level0/") + layer + ".xml"));
            CLayer read;
            CInputArchive(file).LoadObject(&read, read.GetTypeName());
            for (const auto& entity : read.GetEntities())
            {
                const CEntity* live = Find(entity->GetId());
                const SEntityState state{layer, std::string(*entity->ToString()), live ? BoundTo(*live) : 0};
                EXPECT_TRUE(saved.emplace(entity->GetId(), state).second) << "an id saved twice";
            }
        }
        const Level level = Describe();
        EXPECT_TRUE(saved == level) << Difference(saved, level);
    }

    /// What an action is, for the checks after it.
    enum class EKind
    {
        Edit,
        Move,
        Check,
    };

    struct SAction
    {
        const char* name;
        void (EditorModelTest::*act)();
        EKind kind;
        /// How often it comes, against the others.
        int weight;
        /// How the row of an edit is named, or begins.
        const char* recorded = "";
    };

    /// One random action, and the checks that follow it.
    void ActAndCheck()
    {
        using Self = EditorModelTest;
        constexpr std::array kActions{
            SAction{"select", &Self::SelectInRect, EKind::Edit, 3, "Multiple selection"},
            SAction{"delete", &Self::Delete, EKind::Edit, 2, "Deleted objects"},
            SAction{"duplicate", &Self::DuplicateAndDrop, EKind::Edit, 1, "Duplicated objects"},
            SAction{"place", &Self::Place, EKind::Edit, 1, "Add Crate("},
            SAction{"jump", &Self::Jump, EKind::Move, 2},
            SAction{"undo", &Self::Undo, EKind::Move, 1},
            SAction{"redo", &Self::Redo, EKind::Move, 1},
            SAction{"step", &Self::StepAndCheck, EKind::Check, 1},
            SAction{"save", &Self::SaveAndRead, EKind::Check, 1},
        };
        std::array<int, kActions.size()> weights{};
        std::ranges::transform(kActions, weights.begin(), &SAction::weight);
        const SAction& action =
            kActions.at(std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(m_random));
        const Level levelBefore = Describe();
        const std::set<std::uint64_t> selectedBefore = Selected();
        const std::uint64_t doneBefore = History().GetDoneCount();
        (this->*action.act)();
        const std::uint64_t done = History().GetDoneCount();
        m_log += std::string(action.name) + ' ' + std::to_string(done) + ", ";
        const Level level = Describe();
        if (action.kind == EKind::Edit)
        {
            // An edit records a row when it changes the level, or leaves another selection that isn't empty.
            const std::set<std::uint64_t> selected = Selected();
            const bool changes = level != levelBefore || (selected != selectedBefore && !selected.empty());
            CheckEdit(action, changes, doneBefore, level);
        }
        else if (action.kind == EKind::Move)
        {
            m_dirty = m_dirty || done != doneBefore;
            EXPECT_TRUE(level == m_rows.at(done)) << "with " << done << " operations done, after " << m_log << '\n'
                                                  << Difference(m_rows.at(done), level);
            if (done <= 1 && m_names.front() == "History start")
            {
                EXPECT_TRUE(level == m_rows.front()) << "the history's start is the level as loaded\n"
                                                     << Difference(m_rows.front(), level);
            }
        }
        EXPECT_EQ(HistoryNames(), std::vector(m_names.rbegin(), m_names.rend())) << "after " << m_log;
        EXPECT_EQ(History().IsDirty(), m_dirty) << "after " << m_log;
    }

    void CheckEdit(const SAction& action, bool changes, std::uint64_t doneBefore, const Level& level)
    {
        const std::uint64_t done = History().GetDoneCount();
        if (!changes)
        {
            EXPECT_EQ(done, doneBefore) << "an edit that changes nothing records nothing, after " << m_log;
            EXPECT_TRUE(level == m_rows.at(done)) << "after " << m_log << '\n' << Difference(m_rows.at(done), level);
            return;
        }
        ASSERT_EQ(done, doneBefore + 1) << "after " << m_log;
        const std::string name(History().GetOperation(done - 1).name);
        EXPECT_THAT(name, testing::StartsWith(action.recorded));
        m_names.resize(doneBefore);
        m_names.push_back(name);
        m_rows.resize(done);
        m_rows.push_back(level);
        m_dirty = true;
    }

    /// The entities that show the editor's highlight.
    static std::set<std::uint64_t> Selected()
    {
        std::set<std::uint64_t> selected;
        for (const char* layer : kLayers)
        {
            for (const auto& entity : World().GetLayerByName(layer)->GetEntities())
            {
                if (IsSelected(entity->GetId()))
                {
                    selected.insert(entity->GetId());
                }
            }
        }
        return selected;
    }

    void StepAndCheck()
    {
        const Level before = Describe();
        Step();
        const Level after = Describe();
        EXPECT_TRUE(after == before) << "an edit left the level to change in the next step, after " << m_log << '\n'
                                     << Difference(before, after);
    }

    std::mt19937 m_random{GetParam()};
    /// The level as last seen with each number of operations done. Undoing "History start" changes nothing.
    std::vector<Level> m_rows;
    /// What the history should hold, oldest first, and whether the level should count as changed since the save.
    std::vector<std::string> m_names{"History start"};
    bool m_dirty = false;
    /// Each action and the number of operations done after it.
    std::string m_log;
};
} // namespace

TEST_P(EditorModelTest, AJumpInTheHistoryGivesTheLevelThatStepsOfOneRowGive)
{
    Play({NextStep(), Once([this] {
              m_rows.assign(2, Describe());
              for (int action = 0; action < kSequenceLength && !HasFailure(); ++action)
              {
                  SCOPED_TRACE(action);
                  ActAndCheck();
              }
          })});
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditorModelTest, testing::Range(1U, 21U));
