/*
 * Checks when the level counts as changed, what the save button writes, and how the editor copes
 * with a failed save, a missing document or a missing context. The tests of saving start from
 * PlaceCrate's stages and then read the layer's file back as text. Those of missing parts spoil
 * the surroundings before Play and let two steps pass to show that the game still runs.
 */
#include "EditorTest.h"

#include <filesystem>

namespace
{
class SaveTest : public CEditorTest
{
protected:
    SaveTest()
    {
        WriteDatabase("Archetype", ArchetypeXml("Crate", "<CGfxAndSoundComponent/>"));
        WriteMainLayer("");
    }

    std::string ReadMainLayer() const { return m_sandbox.Read("world/level0/main_LD.xml"); }

    /// Picks the crate and places it at the point of the level.
    static std::vector<Stage> PlaceCrate(float x, float y)
    {
        return {Once([] { ClickOn(Get("archetypes_btn")); }), NextStep(), Once([=] {
                    ClickOn(Field(*Rows("archetype_list").at(0)));
                    ClickAt(PointOf(x, y));
                    // Ends the placing, so that later clicks and drags in the level don't add
                    // another crate.
                    Press(Rocket::Core::Input::KI_ESCAPE);
                    ClickOn(Get("archetypes_btn"));
                }),
                NextStep()};
    }
};
} // namespace

TEST_F(SaveTest, SavesWithTheButtonAndKeepsTheChangesUnsavedWhenThatFails)
{
    std::vector<Stage> stages = PlaceCrate(3, 4);
    stages.push_back(Once([this] {
        EXPECT_TRUE(History().IsDirty());
        ClickOn(Get("save_btn"));
        EXPECT_FALSE(History().IsDirty());
        EXPECT_THAT(ReadMainLayer(), testing::HasSubstr("mPos=\"3,4,0\""));

        // A folder where the file should go can't be replaced by it.
        std::filesystem::remove(m_sandbox.GetPath("world/level0/main_LD.xml"));
        std::filesystem::create_directory(m_sandbox.GetPath("world/level0/main_LD.xml"));
        // Makes the level differ from what was just saved, so that there is a change the failed
        // save must not forget.
        History().Undo();
        ClickOn(Get("save_btn"));
        ExpectReports({"main_LD.xml"});
        EXPECT_TRUE(History().IsDirty());
    }));
    Play(stages);
}

TEST_F(SaveTest, AMissingDocumentIsReportedAndTheGameRunsOnWithoutPanels)
{
    std::filesystem::remove_all(m_sandbox.GetPath("UI"));
    Play({NextStep(), NextStep()});
    ExpectReports({"editor.rml", "Failed to load editor UI: data/UI/editor/editor.rml"});
    EXPECT_EQ(Rocket::Core::GetContext("default")->GetNumDocuments(), 0);
}

TEST_F(SaveTest, AMissingContextIsReportedAndTheGameRunsOnWithoutPanels)
{
    // The game's own context can't take the name.
    Game();
    // libRocket gives no second context of the same name, so the game gets null when it asks for
    // its own.
    Rocket::Core::Context* taken = Rocket::Core::CreateContext("default", {kWidth, kHeight});
    Play({NextStep(), NextStep()});
    ExpectReports({"Rocket context can not be null"});
    EXPECT_EQ(taken->GetNumDocuments(), 0);
    // CreateContext hands its caller a reference, which has to be given back.
    taken->RemoveReference();
}

TEST_F(SaveTest, DuplicatesMovedOrDroppedAfterASaveAreAChangeThoughTheirDropRecordsNothing)
{
    std::vector<Stage> stages = PlaceCrate(3, 4);
    stages.push_back(Once([this] {
        Drag(PointOf(-7, -6), PointOf(13, 14));
        Press(Rocket::Core::Input::KI_C, kControl);
        // Without moving the mouse there, which would move the duplicate.
        Get("save_btn").DispatchEvent("click", {});
        // The duplicate hangs from the crate's own place, (3, 4), so the mouse there shifts it by
        // nothing.
        MoveTo(PointOf(3, 4));
        EXPECT_FALSE(History().IsDirty()) << "the duplicate stands where it was made and saved";
        MoveTo(PointOf(20, 20));
        EXPECT_TRUE(History().IsDirty());
        Get("save_btn").DispatchEvent("click", {});
        ClickAt(PointOf(20, 20));
        EXPECT_TRUE(History().IsDirty()) << "the drop unbinds the duplicate from the anchor";
        // Once dropped, the duplicate no longer follows the mouse, so going to the button leaves
        // it at (20, 20).
        ClickOn(Get("save_btn"));
        EXPECT_THAT(ReadMainLayer(), testing::HasSubstr("mPos=\"20,20,0\""));
    }));
    Play(stages);
}
