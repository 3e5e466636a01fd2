/*
 * Checks how the resource manager shares and reloads textures and behaviour trees, and how the
 * states of a resource set come by their sheets. The fixture starts a display and writes real
 * image files into the sandbox, so a test runs from file through database to the texture in a
 * CState. Manager and database collection are singletons: a test writes its files first, then
 * calls LoadAllDatabases, and only then looks items up. What the engine reports is compared after
 * the step that should cause it. One test uses the plain engine fixture, to see the same path
 * without a display.
 */
#include "support/Display.h"
#include "support/EngineTest.h"

#include <Tarvel/Database.h>
#include <Tarvel/ResourceManager.h>
#include <Tarvel/ResourceSet.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace
{
class ResourceManagerTest : public CEngineTest
{
protected:
    /// Textures need a display.
    ResourceManagerTest() { StartDisplay(); }

    // Each image is 4 texels high, so the width alone tells which version of a file was loaded.
    // The assertion inside ends only this helper, not the test that calls it.
    void WriteImage(const std::string& name, unsigned width) const
    {
        sf::Image image;
        image.create(width, 4, sf::Color::Red);
        // SFML doesn't create folders when it saves, so "sheets" must exist before "sheets/a.png"
        // is written.
        std::filesystem::create_directories(m_sandbox.GetPath(name).parent_path());
        ASSERT_TRUE(image.saveToFile(m_sandbox.GetPath(name).string()));
    }

    // The pointer comes back by value, so a temporary result counts as a user of the texture until
    // the end of the full expression.
    static std::shared_ptr<sf::Texture> Get(const char* name)
    {
        return CResourceManager::GetInstance()->GetTexture(name);
    }
};
} // namespace

TEST_F(ResourceManagerTest, KeepsATextureWhileItIsUsedAndLoadsItAgainAfterwards)
{
    WriteImage("sheets/a.png", 8);
    std::shared_ptr<sf::Texture> first = Get("sheets/a.png");
    EXPECT_EQ(first->getSize(), sf::Vector2u(8, 4));

    // The file changes while the texture is held. Getting the same pointer back shows that the
    // file wasn't read again; the width of 16 after the reset shows that the manager itself
    // doesn't keep a texture alive.
    WriteImage("sheets/a.png", 16);
    EXPECT_EQ(Get("sheets/a.png"), first);
    first.reset();
    EXPECT_EQ(Get("sheets/a.png")->getSize(), sf::Vector2u(16, 4));

    // Another spelling is another resource, and a file that can't be read an empty texture.
    const std::shared_ptr<sf::Texture> kept = Get("sheets/a.png");
    EXPECT_NE(Get("sheets/../sheets/a.png"), kept);
    // This name differs from the written file's only in case, and that is enough for it not to be
    // found.
    EXPECT_EQ(Get("sheets/A.png")->getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(Get("")->getSize(), sf::Vector2u(0, 0));
}

TEST_F(ResourceManagerTest, StatesShareTheirSheetsAndAreFoundByTheFirstName)
{
    WriteImage("guy.png", 8);
    // Two states are called walk. They differ in sheet and frame count, so the checks below tell
    // which of them the lookup returns.
    WriteDatabase("ResourceSet", "<CResourceSet mName='Guy'><mStates>"
                                 "<CState mName='walk' mSpritesheetPath='guy.png' mFrameCount='2' mLoop='1'/>"
                                 "<CState mName='stand' mSpritesheetPath='guy.png'/>"
                                 "<CState mName='walk' mSpritesheetPath='other.png'/>"
                                 "</mStates></CResourceSet>"
                                 "<CResourceSet mName='Twin'><mStates>"
                                 "<CState mName='default' mSpritesheetPath='guy.png'/>"
                                 "</mStates></CResourceSet>");
    CDatabaseCollection::GetInstance()->LoadAllDatabases();
    const auto* guy = CDatabaseCollection::GetInstance()->FindItem<CResourceSet>("ResourceSet", "Guy");
    const auto* twin = CDatabaseCollection::GetInstance()->FindItem<CResourceSet>("ResourceSet", "Twin");
    ASSERT_NE(guy, nullptr);
    ASSERT_NE(twin, nullptr);

    const CState* walk = guy->FindState("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->mFrameCount, 2U);
    EXPECT_EQ(walk->mTexture->getSize(), sf::Vector2u(8, 4));
    // Pointers are compared, not sizes: the two sets hold one texture between them, and so do two
    // states of one set.
    EXPECT_EQ(walk->mTexture, twin->FindState("default")->mTexture);
    EXPECT_EQ(walk->mTexture, guy->FindState("stand")->mTexture);
    EXPECT_EQ(guy->FindState("run"), nullptr);
    // A state that the game adds after a lookup is found by the next.
    CResourceSet& grown = *CDatabaseCollection::GetInstance()->FindItem<CResourceSet>("ResourceSet", "Guy");
    // The states are held by unique_ptr, so a pointer such as walk stays valid even if the vector
    // reallocates here.
    grown.mStates.push_back(std::make_unique<CState>());
    grown.mStates.back()->mName = "run";
    // guy and grown are the same object, looked up twice. The failed search for "run" above must
    // not be remembered, or this one would still give null.
    EXPECT_EQ(guy->FindState("run"), grown.mStates.back().get());

    // What a state doesn't give is 0, false or empty.
    const CState& stand = *guy->FindState("stand");
    EXPECT_EQ(stand.mFrameWidth + stand.mFrameCount + stand.mFPS + stand.mSpritesheetX, 0U);
    EXPECT_FALSE(stand.mLoop);
    EXPECT_EQ(stand.mSoundPath, "");
    EXPECT_EQ(stand.mSoundVolume, 0.0f);
}

TEST_F(ResourceManagerTest, HandsEveryoneTheSameBehaviourTree)
{
    // A graph without nodes still gives a tree. Its two complaints arrive as one report, and the
    // second request adds none.
    m_sandbox.Write("think.graphml", "<graphml/>");
    IBehaviorTree* tree = CResourceManager::GetInstance()->GetBehaviorTree("think.graphml");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(CResourceManager::GetInstance()->GetBehaviorTree("think.graphml"), tree);
    // The file's one report.
    ASSERT_EQ(m_reports.size(), 1U);
    EXPECT_THAT(m_reports[0], testing::AllOf(testing::HasSubstr("No nodes in file think.graphml"),
                                             testing::HasSubstr("Could not find an In node")));
    // Leaves the reports of the missing file as the only ones for the comparison at the end.
    m_reports.clear();

    // A file that can't be read is reported once, and still gives a tree.
    IBehaviorTree* missing = CResourceManager::GetInstance()->GetBehaviorTree("missing.graphml");
    EXPECT_NE(missing, nullptr);
    EXPECT_EQ(CResourceManager::GetInstance()->GetBehaviorTree("missing.graphml"), missing);
    ExpectReports({"Could not read missing.graphml"});
}

using ResourceManagerWithoutDisplayTest = CEngineTest;

// Two states name the same sheet, yet one report is expected for both. The texture is null here,
// unlike the empty texture that an unreadable file gives when there is a display, so a caller can
// tell the two apart.
TEST_F(ResourceManagerWithoutDisplayTest, LoadsResourceSetsWithoutTexturesAndSaysSoOnce)
{
    WriteDatabase("ResourceSet", "<CResourceSet mName='Guy'><mStates>"
                                 "<CState mName='walk' mSpritesheetPath='guy.png'/>"
                                 "<CState mName='stand' mSpritesheetPath='guy.png'/>"
                                 "</mStates></CResourceSet>");
    CDatabaseCollection::GetInstance()->LoadAllDatabases();
    ExpectReports({"There is no display, so no texture is loaded, the first being"});

    const auto* guy = CDatabaseCollection::GetInstance()->FindItem<CResourceSet>("ResourceSet", "Guy");
    ASSERT_NE(guy, nullptr);
    EXPECT_EQ(guy->FindState("walk")->mTexture, nullptr);
    EXPECT_EQ(guy->FindState("stand")->mTexture, nullptr);
    EXPECT_EQ(CResourceManager::GetInstance()->GetTexture("guy.png"), nullptr);
}

// Against a sheet of 8 by 4, fits needs 2 * 4 = 8 texels and just passes, wide needs 3 * 4 = 12,
// and tall ends at row 1 + 4 = 5. The other two are about overflow: in 64 bits, the X of far plus
// its width of 1 wraps to 0, which would look like a fit, and many has a product of width and
// count that doesn't fit in 64 bits.
TEST_F(ResourceManagerTest, AStateWhoseFramesLieOutsideItsSheetIsReportedAndShowsNone)
{
    // The sheet is 8 by 4 texels.
    WriteImage("guy.png", 8);
    const std::string huge = std::to_string(std::numeric_limits<std::uint64_t>::max());
    const std::pair<const char*, std::string> states[] = {
        {"fits", "mFrameWidth='4' mFrameHeight='4' mFrameCount='2'"},
        {"wide", "mFrameWidth='4' mFrameHeight='4' mFrameCount='3'"},
        {"tall", "mSpritesheetY='1' mFrameWidth='1' mFrameHeight='4' mFrameCount='1'"},
        {"far", "mSpritesheetX='" + huge + "' mFrameWidth='1' mFrameHeight='1' mFrameCount='1'"},
        {"many", "mFrameWidth='2147483648' mFrameHeight='1' mFrameCount='" + huge + "'"},
    };
    std::string items;
    for (const auto& [name, frames] : states)
    {
        items += std::string("<CState mName='") + name + "' mSpritesheetPath='guy.png' " + frames + "/>";
    }
    WriteDatabase("ResourceSet", "<CResourceSet mName='Guy'><mStates>" + items + "</mStates></CResourceSet>");
    CDatabaseCollection::GetInstance()->LoadAllDatabases();
    // One report for each bad state, in the order of the database, and none for fits.
    ExpectReports(
        {"The frames of the state wide lie outside its sprite sheet guy.png", "state tall", "state far", "state many"});

    const auto* guy = CDatabaseCollection::GetInstance()->FindItem<CResourceSet>("ResourceSet", "Guy");
    ASSERT_NE(guy, nullptr);
    // Mirrored, the first frame starts at its right edge, 4, and has the width -4, which SFML
    // draws from right to left.
    EXPECT_EQ(guy->FindState("fits")->GetFrameRect(0.0f, true), sf::IntRect(4, 0, -4, 4));
    // A reported state is still found by its name; only its rectangle is empty.
    for (const char* outside : {"wide", "tall", "far", "many"})
    {
        EXPECT_EQ(guy->FindState(outside)->GetFrameRect(0.0f, false), sf::IntRect()) << outside;
    }
}
