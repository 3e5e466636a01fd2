/*
 * Plays edits in the editor, then goes back and forth through its history by undo, redo or a jump
 * to an index, and checks that level, selection and list of rows come out as recorded. Each test
 * hands Play a list of stages, with NextStep between those that need a step of the game to pass.
 * Index 0 stands for the level as loaded and n for the state after the first n recorded
 * operations. What is left is judged by entity ids, which tell an original from its duplicate.
 */
#include "EditorTest.h"

using namespace Rocket::Core;

namespace
{
/// Five things in a row, 20 units apart from the middle on.
class HistoryJumpTest : public CEditorTest
{
protected:
    HistoryJumpTest()
    {
        std::string entities;
        for (int id = 1; id <= 5; ++id)
        {
            entities +=
                EntityXml("m_entityId='" + std::to_string(id) + "' mPos='" + std::to_string(20 * (id - 1)) + ",0,0'",
                          "<CGfxAndSoundComponent/>");
        }
        WriteMainLayer(entities);
    }

    /// Drags a rectangle over the things from the first to the last, by their ids.
    static void SelectFromTo(int first, int last, int modifiers = 0)
    {
        // The margin of 5 takes in the outermost things: from 1 to 3 the rectangle spans (-5, -5)
        // to (45, 5), which leaves out the fourth at 60.
        Drag(PointOf(20.0f * static_cast<float>(first - 1) - 5, -5),
             PointOf(20.0f * static_cast<float>(last - 1) + 5, 5), modifiers);
    }

    static std::vector<std::uint64_t> Ids()
    {
        std::vector<std::uint64_t> ids;
        for (const auto& entity : World().GetLayerByName("main_LD")->GetEntities())
        {
            ids.push_back(entity->GetId());
        }
        // Sorted, so that no comparison depends on where in the layer an undo puts a thing back.
        std::ranges::sort(ids);
        return ids;
    }
};
} // namespace

TEST_F(HistoryJumpTest, JumpingOverOverlappingDeletionsAndBackGivesTheLevelAsLoaded)
{
    // As clicks on the history's rows, each in a frame of its own: "History start", the top row, "History start".
    Play({Once([] {
              SelectFromTo(1, 3);
              Press(Input::KI_DELETE);
          }),
          NextStep(), Once([] {
              // Things 2 and 3 are gone by now, so this selection and its deletion find only 4 and
              // 5.
              SelectFromTo(2, 5);
              Press(Input::KI_DELETE);
          }),
          NextStep(), Once([] { History().GoTo(0); }), NextStep(), Once([] {
              History().GoTo(4);
              EXPECT_THAT(Ids(), testing::IsEmpty());
          }),
          NextStep(), Once([] { History().GoTo(0); }), NextStep()});
    EXPECT_THAT(Ids(), testing::ElementsAre(1, 2, 3, 4, 5));
    ASSERT_TRUE(World().Save());
    const std::string saved = m_sandbox.Read("world/level0/main_LD.xml");
    for (int id = 1; id <= 5; ++id)
    {
        const std::string attribute = "m_entityId=\"" + std::to_string(id) + '"';
        const std::size_t first = saved.find(attribute);
        // The first and the last match coincide only if the id occurs once; a thing brought back
        // by both deletions would be written twice.
        EXPECT_TRUE(first != std::string::npos && first == saved.rfind(attribute)) << "saved once: " << id;
    }
}

TEST_F(HistoryJumpTest, ARedoActsOnWhatItsOperationFirstDidThoughAClickDeselectedSince)
{
    Play({Once([] {
              SelectFromTo(1, 2);
              // Empty ground: deselects, and records nothing.
              ClickAt(PointOf(40, 40));
              // Operation 2. The click left nothing selected, so it yields 4 and 5 alone. A redo
              // that added them to the selection of operation 1 would take 1 and 2 as well, and
              // the deletion would then leave only 3.
              SelectFromTo(4, 5, kShift);
              Press(Input::KI_DELETE);
          }),
          NextStep(), Once([] { History().GoTo(0); }), NextStep(), Once([] {
              History().GoTo(2);
              EXPECT_FALSE(IsSelected(1)) << "as the selection with Shift left it";
              EXPECT_TRUE(IsSelected(4));
              History().GoTo(3);
          }),
          NextStep()});
    EXPECT_THAT(Ids(), testing::ElementsAre(1, 2, 3));
}

TEST_F(HistoryJumpTest, AClickOnEmptyGroundOrADropAfterGoingBackKeepsTheRowsThatCanBeRedone)
{
    const auto expectRows = [](std::vector<std::string> names) {
        EXPECT_EQ(HistoryNames(), names);
        EXPECT_EQ(Rows("history_list").size(), names.size()) << "as the dialog lists them";
    };
    Play({Once([] {
              ClickOn(Get("history_btn"));
              SelectFromTo(1, 2);
              Press(Input::KI_DELETE);
          }),
          NextStep(), Once([] {
              History().Undo();
              ClickOn(Get("save_btn"));
              ClickAt(PointOf(40, 40));
              EXPECT_FALSE(History().IsDirty()) << "nothing changed since the save";
          }),
          NextStep(), Once([&] {
              expectRows({"Deleted objects", "Multiple selection", "History start"});
              // Deletes 1 and 2 again, although the click has deselected them.
              History().Redo();
              SelectFromTo(3, 3);
              Press(Input::KI_C, kControl);
              Press(Input::KI_DELETE);
          }),
          NextStep(), Once([] {
              // Brings back the duplicate of 3. The click then drops it without a record, so the
              // redo below can still delete it, and the original 3 stays.
              History().Undo();
              ClickAt(PointOf(40, 40));
          }),
          NextStep(), Once([&] {
              expectRows({"Deleted objects", "Duplicated objects", "Multiple selection", "Deleted objects",
                          "Multiple selection", "History start"});
              History().Redo();
          }),
          NextStep()});
    EXPECT_THAT(Ids(), testing::ElementsAre(3, 4, 5));
}
