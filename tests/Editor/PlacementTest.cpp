/*
 * Picks archetypes in the browser, clicks in the level and checks what gets placed, where, and how
 * the history names it. Pick supplies the stages that open the browser and choose a row, and each
 * test appends its own clicks to them. A click only asks for a placement; the entity appears in a
 * later step, so the tests let steps pass before they look at the layer. What a placement uses is
 * therefore settled at its click, not when the step comes.
 */
#include "EditorTest.h"

#include <Tarvel/Components/GfxAndSoundComponent.h>

using namespace Rocket::Core;
using testing::ElementsAre;
using testing::Pair;

namespace
{
// How the third archetype's name reads once the XML escapes in the fixture are resolved.
constexpr const char* kMarkupName = R"(a"<b>&)";

class PlacementTest : public CEditorTest
{
protected:
    PlacementTest()
    {
        // The tests rely on this order for the browser's rows: 0 is Crate, 1 is Plain, which has
        // no component to draw, and 2 is the name with markup.
        WriteDatabase("Archetype", ArchetypeXml("Crate", "<CGfxAndSoundComponent/>") + ArchetypeXml("Plain", "") +
                                       ArchetypeXml("a&quot;&lt;b&gt;&amp;", "<CGfxAndSoundComponent/>"));
        WriteMainLayer("");
    }

    /// Opens the browser, and picks the archetype of that row once the grid has its rows.
    static std::vector<Stage> Pick(int row)
    {
        // The row is captured by value because the stage runs after Pick has returned. A row that
        // isn't there makes at() throw instead of clicking on something else.
        return {Once([] { ClickOn(Get("archetypes_btn")); }), NextStep(),
                Once([row] { ClickOn(Field(*Rows("archetype_list").at(static_cast<std::size_t>(row)))); })};
    }

    // The entity must have a CGfxAndSoundComponent, as the crate does.
    static bool IsMirrored(const CEntity& entity) { return entity.GetComponent<CGfxAndSoundComponent>()->IsMirrored(); }
};
} // namespace

TEST_F(PlacementTest, PlacesThePickOfTheClickWhereItWasMirroredAsTheBoxWasThen)
{
    std::vector<Stage> stages = Pick(0);
    stages.insert(stages.end(), {Once([] {
                                     ClickOn(Get("mirrored"));
                                     ClickAt(PointOf(20, 30));
                                     ClickOn(Get("mirrored"));
                                     ClickAt(PointOf(-20, 10));
                                     // Before the next step, which places both.
                                     Press(Input::KI_ESCAPE);
                                     // Escape has ended the placing, so this click adds neither an
                                     // entity nor a row.
                                     ClickAt(PointOf(5, 5));
                                 }),
                                 NextStep(), NextStep()});
    Play(stages);

    const auto& entities = World().GetLayerByName("main_LD")->GetEntities();
    EXPECT_THAT(Contents(), ElementsAre(Pair("Crate", glm::vec3(20, 30, 0)), Pair("Crate", glm::vec3(-20, 10, 0))));
    ASSERT_EQ(entities.size(), 2U);
    // The entities stand in the order of the clicks: the box was ticked for the first and cleared
    // again before the second.
    EXPECT_TRUE(IsMirrored(*entities[0]));
    EXPECT_FALSE(IsMirrored(*entities[1]));
    EXPECT_THAT(HistoryNames(),
                ElementsAre(testing::StartsWith("Add Crate("), testing::StartsWith("Add Crate("), "History start"));
}

TEST_F(PlacementTest, ListsPicksAndPlacesAnArchetypeWithMarkupInItsName)
{
    std::vector<Stage> stages = Pick(2);
    stages.insert(stages.end(), {Once([] {
                                     ClickOn(Get("history_btn"));
                                     ClickAt(PointOf(-5, 40));
                                 }),
                                 NextStep(), NextStep(), Once([] {
                                     const Element& field = Field(*Rows("history_list").at(0));
                                     // A name shown literally is a single text node. Had it been
                                     // parsed as markup, its tag would have become an element of
                                     // its own.
                                     ASSERT_EQ(field.GetNumChildren(), 1);
                                     const auto& text = dynamic_cast<const ElementText&>(*field.GetFirstChild());
                                     EXPECT_THAT(text.GetText().CString(), testing::StartsWith("Add a\"<b>&("));
                                 })});
    Play(stages);
    EXPECT_THAT(Contents(), ElementsAre(Pair(kMarkupName, glm::vec3(-5, 40, 0))));
}

TEST_F(PlacementTest, ListsAnArchetypeWithoutSpriteThatItCannotPreview)
{
    Play({Once([] { ClickOn(Get("archetypes_btn")); }), NextStep(), Once([] {
              const ElementList rows = Rows("archetype_list");
              ASSERT_EQ(rows.size(), 3U);
              EXPECT_EQ(rows[1]->GetChild(0)->GetNumChildren(), 0) << "no preview";
              EXPECT_EQ(rows[1]->GetChild(1)->GetFirstChild()->GetNumChildren(), 1) << "the name";
              // The row can still be clicked, but with nothing to draw in its archetype the click
              // in the level places nothing.
              ClickOn(*rows[1]->GetChild(1));
              ClickAt(PointOf(0, 0));
          }),
          NextStep(), NextStep()});
    EXPECT_THAT(Contents(), ElementsAre());
}

TEST_F(PlacementTest, PlacesUnderTheMouseAfterTheViewWasPannedWithTheMiddleButton)
{
    std::vector<Stage> stages = Pick(0);
    stages.insert(stages.end(), {Once([] {
                                     Context& context = *GetContext("default");
                                     MoveTo(PointOf(0, 0));
                                     context.ProcessMouseButtonDown(2, 0);
                                     MoveTo(PointOf(-60, -20));
                                     MoveTo(PointOf(-100, -50));
                                     context.ProcessMouseButtonUp(2, 0);
                                     // The button is up, so this move no longer pans; if it did,
                                     // the centre would end at (120, 80).
                                     MoveTo(PointOf(-120, -80));
                                     ClickAt(PointOf(10, 0));
                                 }),
                                 NextStep(), NextStep()});
    Play(stages);
    // The view goes against the mouse: dragging by (-100, -50) moves the centre by (100, 50).
    EXPECT_EQ(Game().GetCameraCenter(), glm::vec2(100, 50));
    // The click was 10 to the right of the middle of the screen, hence 100 + 10 and 50 + 0.
    EXPECT_THAT(Contents(), ElementsAre(Pair("Crate", glm::vec3(110, 50, 0))));
}

TEST_F(PlacementTest, WithoutTheMainLayerEachPlacementSaysThatItWillNotBeSaved)
{
    // Takes the place of the level from the fixture and leaves it a single layer of another name.
    WriteLevel({{"other", LayerXml("other", "")}});
    std::vector<Stage> stages = Pick(0);
    stages.insert(stages.end(), {Once([] { ClickAt(PointOf(20, 30)); }), NextStep(), NextStep()});
    Play(stages);
    ExpectReports({"No layer named main_LD found! What is placed goes to the runtime layer, which is not saved"});
    EXPECT_EQ(World().GetRuntimeLayer()->GetEntities().size(), 1U) << "placed where the entity system puts it";
    EXPECT_THAT(Contents("other"), ElementsAre());
}
