/*
 * Drives selection, deletion and duplication through mouse and keys, and checks both the level and
 * the names in the history. A rectangle replaces the selection, or adds to it with Shift, and an
 * operation is recorded only where it changes something. Ctrl+C makes duplicates that follow the
 * mouse until a click drops them, and no rectangle selects while they do. Undo and redo must
 * restore the recorded outcome, not repeat the input on whatever the level holds by then. The
 * history's names run from the newest down to "History start".
 */
#include "EditorTest.h"

using namespace Rocket::Core;
using testing::ElementsAre;
using testing::Pair;

namespace
{
std::string Sprite(const std::string& attributes)
{
    return EntityXml(attributes, "<CGfxAndSoundComponent/>");
}

class SelectionTest : public CEditorTest
{
protected:
    SelectionTest()
    {
        // Far enough apart that a rectangle of SelectAround holds one of them at most. Tests that
        // need them closer write a layer of their own.
        WriteMainLayer(Sprite("m_entityId='1' mPos='0,0,0'") + Sprite("m_entityId='2' mPos='80,0,0'") +
                       Sprite("m_entityId='3' mPos='0,100,0'"));
    }

    /// Drags a rectangle of 20 units around a point of the level, from its lower right corner.
    static void SelectAround(float x, float y, int modifiers = 0)
    {
        Drag(PointOf(x + 10, y + 10), PointOf(x - 10, y - 10), modifiers);
    }

    /// Clicks the history's row for the operation of that index.
    static void GoTo(std::uint64_t index)
    {
        for (Element* row : Rows("history_list"))
        {
            // Rows are found by the index they carry, not by their place, since the list starts
            // with the newest operation.
            if (Field(*row).GetAttribute<String>("historyop_name", "") == String(std::to_string(index).c_str()))
            {
                ClickOn(Field(*row));
                return;
            }
        }
        // Reached only if no row matched. It marks the test as failed but doesn't stop it.
        ADD_FAILURE() << "no row for " << index;
    }
};
} // namespace

TEST_F(SelectionTest, SelectsWithARectangleAndAddsToTheSelectionWithShiftRecordingOnlyAChange)
{
    Play({Once([] {
        SelectAround(0, 0);
        SelectAround(80, 0);
        EXPECT_FALSE(IsSelected(1));
        EXPECT_TRUE(IsSelected(2));
        // The third and last recorded change: the second entity stays selected and the first joins
        // it.
        SelectAround(0, 0, kShift);
        EXPECT_TRUE(IsSelected(1));
        EXPECT_TRUE(IsSelected(2));

        // Each of these leaves the selection as it was.
        SelectAround(0, 0, kShift);
        // Covers 40 to 60 both ways, where nothing stands, so Shift adds nothing.
        SelectAround(50, 50, kShift);
        // Without Shift this replaces the selection, but the new one holds the same two entities;
        // the third, at y 100, lies outside.
        Drag(PointOf(90, 10), PointOf(-10, -10));
        EXPECT_TRUE(IsSelected(1));
        EXPECT_TRUE(IsSelected(2));
        // Without Shift an empty rectangle clears the selection, yet the list below gets no fourth
        // row for it.
        SelectAround(50, 50);
    })});
    EXPECT_FALSE(IsSelected(1));
    EXPECT_FALSE(IsSelected(2));
    EXPECT_THAT(HistoryNames(),
                ElementsAre("Multiple selection", "Multiple selection", "Multiple selection", "History start"))
        << "nor is an empty selection";
}

TEST_F(SelectionTest, GoingToARowGivesTheSameEntitiesAndSelectionByAnyRoute)
{
    Play({Once([] {
              ClickOn(Get("history_btn"));
              SelectAround(0, 0);
              SelectAround(80, 0, kShift);
              Press(Input::KI_DELETE);
          }),
          NextStep(), Once([] {
              EXPECT_FALSE(Find(1));
              EXPECT_FALSE(Find(2));
              // Undoes the deletion and the selection with Shift, which leaves the state after the
              // first rectangle: both entities are back and only the first is selected.
              GoTo(1);
          }),
          NextStep(), Once([] {
              EXPECT_TRUE(IsSelected(1));
              EXPECT_FALSE(IsSelected(2));
              ASSERT_TRUE(Find(2));
              // Redoes both in one go and must end where the edits themselves did.
              GoTo(3);
          }),
          NextStep()});
    EXPECT_FALSE(Find(1));
    EXPECT_FALSE(Find(2));
    EXPECT_TRUE(Find(3));
    EXPECT_THAT(HistoryNames(),
                ElementsAre("Deleted objects", "Multiple selection", "Multiple selection", "History start"));
}

TEST_F(SelectionTest, DuplicatesFollowTheMouseFromTheRoundedMiddleUntilAClickDropsThem)
{
    WriteMainLayer(Sprite("m_entityId='1' mPos='0,0,0'") + Sprite("m_entityId='2' mPos='2,0,0'") +
                   Sprite("m_entityId='3' mPos='4,1,0'"));
    Play({Once([] {
              SelectAround(2, 0);
              Press(Input::KI_C, kControl);
              // The originals are deselected, as the duplicates now take their place in the
              // selection.
              EXPECT_FALSE(IsSelected(1));
              MoveTo(PointOf(52, 60));
              ClickAt(PointOf(52, 60));
              // Comes after the drop, so the duplicates must stay where they are.
              MoveTo(PointOf(-50, -50));
          }),
          NextStep()});
    // Each duplicate lies (50, 60) from its original. With the mouse at (52, 60), the middle they
    // hang from is thus (2, 0), in whole units although the third entity stands at y 1.
    EXPECT_THAT(Contents(),
                testing::UnorderedElementsAre(Pair("", glm::vec3(0, 0, 0)), Pair("", glm::vec3(2, 0, 0)),
                                              Pair("", glm::vec3(4, 1, 0)), Pair("", glm::vec3(50, 60, 0)),
                                              Pair("", glm::vec3(52, 60, 0)), Pair("", glm::vec3(54, 61, 0))));
    EXPECT_THAT(HistoryNames(), ElementsAre("Duplicated objects", "Multiple selection", "History start"));
}

TEST_F(SelectionTest, DuplicatingNothingMakesNothingAndTheNextClickOnlyDropsIt)
{
    Play({Once([] {
              // Starts pasting even with nothing to paste, which is why the first rectangle below
              // selects nothing.
              Press(Input::KI_C, kControl);
              MoveTo(PointOf(30, 30));
              SelectAround(0, 0);
              ClickAt(PointOf(30, 30));
              // The same rectangle as before, but pasting is over now and it selects the first
              // entity.
              SelectAround(0, 0);
          }),
          NextStep()});
    EXPECT_EQ(Contents().size(), 3U);
    EXPECT_TRUE(IsSelected(1));
    EXPECT_THAT(HistoryNames(), ElementsAre("Multiple selection", "History start")) << "no selection while pasting";
}

TEST_F(SelectionTest, DeletingOrDuplicatingWhatIsNotInTheLevelRecordsNothingAndKeepsTheRowsAfterIt)
{
    const auto deleteAndDuplicate = [] {
        for (int press = 0; press < 3; ++press)
        {
            Press(Input::KI_DELETE);
        }
        Press(Input::KI_C, kControl);
        // Ends the pasting that Ctrl+C starts even without a copy; otherwise the next rectangle
        // would select nothing.
        ClickAt(PointOf(30, 30));
    };
    Play({Once([&] {
              SelectAround(0, 0);
              History().Undo();
              // A fresh start, so that the check below tells only of the key presses and not of
              // the selection and its undo.
              History().ClearDirty();
              deleteAndDuplicate();
              EXPECT_FALSE(History().IsDirty());
              // Works only if the presses recorded nothing, since a new operation would have cut
              // off the row that was undone.
              History().Redo();
              ASSERT_TRUE(IsSelected(1));

              // The game takes the selected entity away.
              Entities().UnSpawnEntity(Entities().GetEntity(1));
              // The selection still names an entity that is gone. Neither key may record an
              // operation for it.
              deleteAndDuplicate();
          }),
          NextStep()});
    EXPECT_THAT(Contents(), ElementsAre(Pair("", glm::vec3(80, 0, 0)), Pair("", glm::vec3(0, 100, 0))));
    EXPECT_THAT(HistoryNames(), ElementsAre("Multiple selection", "History start"));
}

TEST_F(SelectionTest, WithoutTheMainLayerDuplicationReportsOnceAndMakesNothing)
{
    WriteLevel(
        {{"other", LayerXml("other", Sprite("m_entityId='1' mPos='0,0,0'") + Sprite("m_entityId='2' mPos='2,0,0'"))}});
    Play({Once([] {
              // Spans -9 to 11 and so takes both entities; the report must still come once, not
              // once for each.
              SelectAround(1, 0);
              Press(Input::KI_C, kControl);
              ClickAt(PointOf(30, 30));
          }),
          NextStep()});
    ExpectReports({"No layer named main_LD found!"});
    EXPECT_EQ(Contents("other").size(), 2U);
    EXPECT_THAT(HistoryNames(), ElementsAre("Multiple selection", "History start"));
}

TEST_F(SelectionTest, AHeldKeyEditsOnceForEachPress)
{
    WriteMainLayer(Sprite("m_entityId='1' mPos='0,0,0'") + Sprite("m_entityId='2' mPos='40,0,0'"));
    Play({Once([] {
              // The window repeats a held key's keydown until the key comes up.
              SelectAround(0, 0);
              for (int repeat = 0; repeat < 3; ++repeat)
              {
                  GetContext("default")->ProcessKeyDown(Input::KI_C, kControl);
              }
              // Without this release the Ctrl+C at the end would count as the same press, still
              // held, and do nothing.
              GetContext("default")->ProcessKeyUp(Input::KI_C, kControl);
              ClickAt(PointOf(20, 20));
              // Spans 30 to 50, which leaves out the duplicate dropped at (20, 20).
              SelectAround(40, 0);
              for (int repeat = 0; repeat < 3; ++repeat)
              {
                  GetContext("default")->ProcessKeyDown(Input::KI_DELETE, 0);
              }
              GetContext("default")->ProcessKeyUp(Input::KI_DELETE, 0);
              SelectAround(0, 0);
              Press(Input::KI_C, kControl);
          }),
          NextStep()});
    // Two at first, one more from the held Ctrl+C, one less from the held Delete, and one more
    // from the last press.
    EXPECT_EQ(Contents().size(), 3U);
    EXPECT_THAT(HistoryNames(),
                ElementsAre("Duplicated objects", "Multiple selection", "Deleted objects", "Multiple selection",
                            "Duplicated objects", "Multiple selection", "History start"));
}

TEST_F(SelectionTest, UndoingADuplicationTakesItsDuplicatesAwayAndARedoPutsThemBackWhereTheyWere)
{
    Play({Once([] {
              SelectAround(0, 0);
              Press(Input::KI_C, kControl);
              MoveTo(PointOf(30, 30));
              ClickAt(PointOf(30, 30));
          }),
          NextStep(), Once([] {
              // Several trips without a step between them: each undo must take the duplicate out
              // of the layer at once, and no redo may leave a second one behind.
              for (int trip = 0; trip < 3; ++trip)
              {
                  History().Undo();
                  EXPECT_EQ(Contents().size(), 3U);
                  EXPECT_TRUE(IsSelected(1)) << "the copied entity, as before the duplication";
                  History().Redo();
              }
          }),
          NextStep(), NextStep()});
    EXPECT_THAT(Contents(),
                testing::UnorderedElementsAre(Pair("", glm::vec3(0, 0, 0)), Pair("", glm::vec3(80, 0, 0)),
                                              Pair("", glm::vec3(0, 100, 0)), Pair("", glm::vec3(30, 30, 0))));
    EXPECT_THAT(HistoryNames(), ElementsAre("Duplicated objects", "Multiple selection", "History start"));
}

TEST_F(SelectionTest, ARedoSelectsWhatTheRectangleFirstChoseWhateverLiesUnderItSince)
{
    WriteMainLayer(Sprite("m_entityId='1' mPos='0,0,0'") + Sprite("m_entityId='2' mPos='80,0,0'") +
                   Sprite("m_entityId='3' mPos='0,100,0'") + Sprite("m_entityId='4' mPos='-60,-60,0'"));
    // Drags the view with the middle button, which is button 2. The view moves against the mouse,
    // so going from (-40, 50) to (40, -50) shifts it by (-80, 100).
    const auto pan = [](glm::ivec2 from, glm::ivec2 to) {
        Context& context = *GetContext("default");
        MoveTo(from);
        context.ProcessMouseButtonDown(2, 0);
        MoveTo(to);
        context.ProcessMouseButtonUp(2, 0);
    };
    Play({Once([&] {
              SelectAround(0, 0);
              SelectAround(80, 0, kShift);
              History().Undo();
              // The view moves by (-80, 100): the rectangle's place on the screen now shows the third entity.
              pan(PointOf(-40, 50), PointOf(40, -50));
              // Deselects the first entity, so the redo can't rely on what is selected now but
              // must bring back both by itself.
              ClickAt(PointOf(40, 40));
              // The game moves the fourth into the rectangle.
              Find(4)->SetPos({82, 2, 0});
              // Repeating the rectangle would go wrong either way: by its place on the screen it
              // would take the third entity, and by its place in the level the fourth as well.
              History().Redo();
          }),
          NextStep()});
    EXPECT_TRUE(IsSelected(1));
    EXPECT_TRUE(IsSelected(2));
    EXPECT_FALSE(IsSelected(3));
    EXPECT_FALSE(IsSelected(4));
    EXPECT_EQ(Game().GetGameView().getCenter(), sf::Vector2f(-80, 100)) << "the view has moved";
}
