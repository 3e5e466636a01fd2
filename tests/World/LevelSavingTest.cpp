/*
 * Loads levels, changes them, saves them and then checks the files on disk, often by reading them
 * back. A world loads only one level, so tests that need two runs play the first in a forked
 * child, which shares the sandbox folder with its parent but not its memory. Limits on file size
 * stand in for a full disk and for a process that dies in the middle of a save. Comparing the
 * whole set of files also shows any that shouldn't have been made.
 */
#include "Witness.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/Components/RigidBody2DComponent.h>
#include <Tarvel/Physics/CollisionShapes.h>
#include <Tarvel/Sound/SoundManager.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
class LevelSavingTest : public CWorldTest
{
protected:
    using Files = std::map<std::string, std::string>;

    std::string ReadFile(const std::string& name) const { return m_sandbox.Read("world/level0/" + name + ".xml"); }

    /// The XML files of all levels, by name.
    Files ReadFiles() const
    {
        Files files;
        // Going through all folders also finds a file that a layer named "../out" would have put
        // one level up. The keys carry neither folder nor extension.
        for (const auto& file : std::filesystem::recursive_directory_iterator(m_sandbox.GetPath("world")))
        {
            if (file.path().extension() == ".xml")
            {
                files[file.path().stem()] = m_sandbox.Read(file.path());
            }
        }
        return files;
    }

    /// Plays an earlier run of the game in a copy of this process, since a world loads only one level. Returns the
    /// signal that ended it, or 0.
    int RunEarlier(const std::function<void()>& run)
    {
        // Output still in the buffer would be copied by fork and printed by both processes.
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0)
        {
            run();
            ExpectReports({});
            std::fflush(stdout);
            // _exit skips the exit handlers and the fixture's teardown, which are the parent's to
            // run, and doesn't flush, hence the call above. Failed expectations in the child reach
            // the parent only through this status.
            _exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // On Linux a child killed by a signal has zero in these bits, so this holds for it too and
        // the signal is returned. After a normal exit the signal is 0.
        EXPECT_EQ(WEXITSTATUS(status), EXIT_SUCCESS);
        return WTERMSIG(status);
    }

    /// From now on, a write that takes a file past the size raises SIGXFSZ and fails.
    static void LimitFileSize(rlim_t size, void (*handler)(int))
    {
        // Only the soft limit is lowered. With the hard one left open, the process may raise the
        // limit again afterwards.
        const rlimit limit{size, RLIM_INFINITY};
        // Set before the limit, as the default action of SIGXFSZ ends the process.
        std::signal(SIGXFSZ, handler);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }

    static CEntity& Place(const char* archetype, const glm::vec3& position)
    {
        CLayer* layer = World().GetLayerByName("main_LD");
        return *Entities().SpawnFromArchetype(position, CArchetype::Find(archetype), false, layer, true).Get();
    }
};
} // namespace

TEST_F(LevelSavingTest, TheSampleLevelSurvivesLoadSaveAndLoad)
{
    m_sandbox.CopySampleData();
    std::filesystem::remove(m_sandbox.GetPath("databases/ResourceSet.xml"));
    const Files original = ReadFiles();
    const auto loadAndDescribe = [] {
        Load();
        std::string text;
        for (const char* layer : {"backdrop", "floor", "main_LD"})
        {
            for (const auto& entity : World().GetLayerByName(layer)->GetEntities())
            {
                text += *entity->ToString();
            }
        }
        return text;
    };
    // The child can hand its description back only through a file. The parent's world stays
    // unloaded, so it can load what the child saved.
    RunEarlier([&] {
        m_sandbox.Write("loaded.txt", loadAndDescribe());
        ISoundManager::InitSingleton();
        // Spawning and running for a few steps must leave no trace in the saved entities.
        Step(3);
        EXPECT_TRUE(World().Save());
    });
    const Files saved = ReadFiles();

    // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts.
    EXPECT_TRUE(loadAndDescribe() == m_sandbox.Read("loaded.txt"));
    for (const auto& [name, text] : original)
    {
        // Attributes and layout may change in a save, but the number of tags may not.
        EXPECT_EQ(std::ranges::count(saved.at(name), '<'), std::ranges::count(text, '<')) << "elements in " << name;
    }
    EXPECT_TRUE(World().Save());
    EXPECT_TRUE(ReadFiles() == saved) << "saving an unchanged level gives the same files";
}

TEST_F(LevelSavingTest, AnEntityThatEqualsItsTemplateKeepsItsArchetypeAndItsPosition)
{
    WriteDatabase("Archetype", ArchetypeXml("Crate", "<CWitnessComponent m_value='7'/>",
                                            "m_archetypeName='Crate' mPos='1,2,3' mAngle='30'"));
    LoadEntities();
    // The position equals the archetype's, yet the file has to state it: unlike other values left
    // out, a missing position is read as the origin and not taken from the archetype.
    Place("Crate", {1, 2, 3});
    ASSERT_TRUE(World().Save());

    const auto layer = ReadLayer(ReadFile("main_LD"));
    const CEntity& crate = *layer->GetEntities().at(0);
    EXPECT_EQ(crate.GetArchetypeName(), "Crate");
    EXPECT_EQ(crate.GetPos(), glm::vec3(1, 2, 3));
    EXPECT_EQ(crate.GetAngle(), 30.0f);
    EXPECT_EQ(crate.GetComponent<CWitnessComponent>()->m_value, 7);
    EXPECT_EQ(ReadLayer(LayerXml("", EntityXml("m_archetypeName='Crate'")))->GetEntities().at(0)->GetPos(),
              glm::vec3(0))
        << "in a layer, no position means the origin";
}

TEST_F(LevelSavingTest, WritesNeitherRuntimeEntitiesNorDeletedOnes)
{
    // Few enough leave that the places they leave in the layer's list are still open.
    LoadEntities(EntityXml("m_entityId='1'") + EntityXml("m_entityId='2'") + EntityXml("m_entityId='3'") +
                 EntityXml("m_entityId='4'"));
    // Must not reach any file; the check on file names below would also show a file for the
    // runtime layer.
    World().GetRuntimeLayer()->AddEntityCopy(*Find(1), true);
    Entities().UnSpawnEntity(Entities().GetEntity(1));
    Step();
    // Entity 1 left before a step, while 3 leaves directly before the save with no step between.
    // Neither may be written.
    Find(3)->GetLayer()->DestroyEntity(Entities().GetEntity(3));
    ASSERT_TRUE(World().Save());

    EXPECT_THAT(ReadFiles(), ElementsAre(testing::Key("layer_list"), testing::Key("main_LD")));
    EXPECT_THAT(GetIds(*ReadLayer(ReadFile("main_LD"))), ElementsAre(2, 4));
}

TEST_F(LevelSavingTest, KeepsElementsOfClassesThatTheHostDoesNotKnow)
{
    const std::string door = R"(<CDoorComponent m_key="red &amp; &quot;blue&quot;"/>)";
    WriteDatabase("Archetype", ArchetypeXml("Door", door));
    // Unknown classes stand at three depths: beside the entities, among the components and among
    // the shapes of a known component.
    LoadEntities("<CZone m_size='4'><m_note>wet</m_note></CZone>" +
                 EntityXml("m_entityId='1'", door + "<CRigidBody2DComponent><m_collisionShapes><CCapsule/>"
                                                    "</m_collisionShapes></CRigidBody2DComponent>"));
    // The unknown elements have to survive three ways: through the entity's own text, in a copy
    // and from an archetype.
    Find(1)->FromString(*Find(1)->ToString());
    Find(1)->GetLayer()->AddEntityCopy(*Find(1), true);
    Place("Door", {});
    ASSERT_TRUE(World().Save());

    const std::string saved = ReadFile("main_LD");
    const auto count = [&](const std::string& text) {
        int found = 0;
        for (std::size_t at = saved.find(text); at != std::string::npos; at = saved.find(text, at + 1))
        {
            ++found;
        }
        return found;
    };
    // The three are entity 1, its copy and the placed Door. The capsule isn't in the archetype, so
    // it's found twice. The text must match to the letter, escapes included.
    EXPECT_EQ(count(door), 3) << saved;
    EXPECT_EQ(count("<CCapsule/>"), 2);
    EXPECT_EQ(count("<CZone m_size=\"4\">"), 1);
    EXPECT_EQ(count("<m_note>wet</m_note>"), 1);
}

TEST_F(LevelSavingTest, AnEntityWhoseArchetypeIsMissingTakesItsValuesAgainWhenThatIsBack)
{
    RunEarlier([&] {
        // No archetype database exists yet, so Crate can't be found during this run.
        LoadEntities(EntityXml("m_archetypeName='Crate' m_entityId='1'",
                               "<CWitnessComponent m_value='0'/><CGfxAndSoundComponent/>"));
        Find(1)->GetComponent<CGfxAndSoundComponent>()->SetMirrored(true);
        // Passing through a copy and its text checks that both keep track of which values were set
        // and which were merely absent.
        Find(1)->FromString(*CEntity(*Find(1)).ToString());
        EXPECT_TRUE(World().Save());
    });
    WriteDatabase("Archetype", ArchetypeXml("Crate",
                                            "<CWitnessComponent m_name='crate' m_value='7'/>"
                                            "<CGfxAndSoundComponent mZBias='3'/>",
                                            "mAngle='30'"));
    Load();

    // The angle, name and bias were never set, so the archetype supplies them now. The value 0 was
    // written in the file and therefore wins over the archetype's 7.
    EXPECT_EQ(Find(1)->GetAngle(), 30.0f);
    EXPECT_EQ(Find(1)->GetComponent<CWitnessComponent>()->m_name, "crate");
    EXPECT_EQ(Find(1)->GetComponent<CGfxAndSoundComponent>()->GetZBias(), 3);
    EXPECT_EQ(Find(1)->GetComponent<CWitnessComponent>()->m_value, 0) << "what the file said";
    EXPECT_TRUE(Find(1)->GetComponent<CGfxAndSoundComponent>()->IsMirrored()) << "what was edited";
}

TEST_F(LevelSavingTest, LeavesLayerFilesThatCouldNotBeLoadedAloneAndKeepsThemListed)
{
    WriteLevel({{"missing", ""},
                {"broken", "<CLayer mName='broken'><mEntities>" + EntityXml("m_entityId='9'")},
                {"foreign", "<CDatabase/>"},
                {"main_LD", LayerXml("main_LD", EntityXml("m_entityId='1'"))}});
    Files before = ReadFiles();
    Load();
    ExpectReports({"broken.xml", "foreign.xml"});
    // Entity 9 is complete in the text, but nothing is taken from a file that breaks off later.
    EXPECT_TRUE(Find(1) && !Find(9));

    // Layers that couldn't be loaded don't make the save fail. Their files stay untouched and
    // their places in the list are kept.
    EXPECT_TRUE(World().Save());
    EXPECT_EQ(ReadFile("broken"), before["broken"]);
    EXPECT_EQ(ReadFile("foreign"), before["foreign"]);
    EXPECT_FALSE(ReadFiles().contains("missing"));
    EXPECT_THAT(ReadFile("layer_list"), testing::ContainsRegex("missing.*broken.*foreign.*main_LD"));
}

TEST_F(LevelSavingTest, NeverReplacesAListThatItCouldNotRead)
{
    const std::string broken = "<CWorld m_time='5'><m_layerList>";
    m_sandbox.Write("world/level0/layer_list.xml", broken);
    Load();
    EXPECT_TRUE(World().GetRuntimeLayer());
    EXPECT_FALSE(World().Save());
    // The first two reports come from loading and the third from the refused save.
    ExpectReports({"Could not read", "projection of the level level0", "layer_list.xml was not saved"});
    EXPECT_EQ(ReadFile("layer_list"), broken);

    std::filesystem::remove(m_sandbox.GetPath("world/level0/layer_list.xml"));
    // With the unreadable file gone there is nothing to protect, so the save writes a new list.
    // The second save must then recognise that list as one it may replace.
    EXPECT_TRUE(World().Save());
    EXPECT_TRUE(World().Save()) << "the list is now its own";
}

TEST_F(LevelSavingTest, ALayerGoesToTheFileOfItsNameUnlessThatIsNotItsToWrite)
{
    WriteLevel({{"a", LayerXml("a", EntityXml("m_entityId='1'"))}, {"b", LayerXml("b")}, {"c", "<C"}, {"d", ""}});
    m_sandbox.Write("world/level0/unlisted.xml", LayerXml("unlisted"));
    Load();
    ExpectReports({"c.xml"});
    ASSERT_TRUE(World().Save());
    // Taken after a first save, so that mere changes of layout don't show up in the comparisons.
    const Files before = ReadFiles();
    CLayer& layer = *World().GetLayerByName("a");

    // Levels are often made where file names ignore case.
    for (const char* name :
         {"../out", "..\\out", "..", "layer_list", "Layer_List", "b", "B", "c", "d", "unlisted", "UNLISTED"})
    {
        // Each name is refused for a reason: it leads out of the folder, is the list's own file,
        // belongs to layer b, or is a file the level did not load, whether broken (c), absent (d)
        // or unlisted. Another case of the same letters counts as the same name.
        layer.SetName(name);
        EXPECT_FALSE(World().Save()) << name;
        ExpectReports({'"' + std::string(name) + '"'});
        EXPECT_EQ(ReadFiles(), before) << name;
    }

    layer.SetName("renamed");
    // The name is free, so the file is written, but the list still names only a. The result is
    // false because the next load wouldn't find the layer.
    EXPECT_FALSE(World().Save()) << "saved, but the level won't load it";
    ExpectReports({"\"renamed\" was saved to " + m_sandbox.GetPath("world/level0/renamed.xml").string() +
                   ", which the level's list doesn't name"});
    EXPECT_EQ(ReadFile("layer_list"), before.at("layer_list"));
    EXPECT_EQ(ReadFile("a"), before.at("a"));
    World().GetLayerByName("b")->SetName("Renamed");
    EXPECT_FALSE(World().Save());
    // The first layer made renamed.xml in the save before and may write it again, with the same
    // report as then. The other's name differs only in case, so it is turned away.
    ExpectReports({"\"renamed\" was saved", "\"Renamed\" was not saved"});
    EXPECT_THAT(GetIds(*ReadLayer(ReadFile("renamed"))), ElementsAre(1));

    // Two layers given one new name in one save: the first makes the file, which the second may not replace.
    layer.SetName("new");
    World().GetLayerByName("Renamed")->SetName("NEW");
    EXPECT_FALSE(World().Save());
    ExpectReports({"\"new\" was saved", "\"NEW\" was not saved"});
    EXPECT_THAT(GetIds(*ReadLayer(ReadFile("new"))), ElementsAre(1));
}

TEST_F(LevelSavingTest, ALayerThatNamesItsFileInAnotherCaseOrNotAtAllIsSavedToThatFileAndLoadedFromItAgain)
{
    WriteLevel({{"floor", LayerXml("Floor", EntityXml("m_entityId='1'"))},
                {"walls", "<CLayer><mEntities>" + EntityXml("m_entityId='2'") + "</mEntities></CLayer>"}});
    RunEarlier([&] {
        Load();
        Find(1)->SetAngle(45.0f);
        Find(2)->SetAngle(30.0f);
        EXPECT_TRUE(World().Save());
    });
    // No Floor.xml and no file for the nameless layer: both went back to the files they were
    // loaded from.
    EXPECT_THAT(ReadFiles(), ElementsAre(testing::Key("floor"), testing::Key("layer_list"), testing::Key("walls")));

    Load();
    ASSERT_TRUE(Find(1) && Find(2));
    EXPECT_EQ(Find(1)->GetAngle(), 45.0f);
    EXPECT_EQ(Find(2)->GetAngle(), 30.0f);
    EXPECT_EQ(Find(1)->GetLayer()->GetName(), "Floor");
    EXPECT_EQ(Find(2)->GetLayer()->GetName(), "");
}

TEST_F(LevelSavingTest, AFullDiskIsReportedForEachFileThatItKeepsFromBeingWritten)
{
    const std::string large = "<CWitnessComponent m_name='" + std::string(2000, 'x') + "'/>";
    WriteLevel({{"a", LayerXml("a", EntityXml("m_entityId='1'", large))},
                {"b", LayerXml("b", EntityXml("m_entityId='2'", large))},
                {"c", LayerXml("c", EntityXml("m_entityId='3'"))}});
    const Files before = ReadFiles();
    Load();
    Find(3)->SetAngle(45.0f);

    // With the signal ignored, a write past 1000 bytes fails with an error instead of ending the
    // process. Layers a and b each carry a name of 2000 characters; c and the list fit.
    LimitFileSize(1000, SIG_IGN);
    const bool saved = World().Save();
    // Lifted before anything is checked, since the limit holds for every file this process writes.
    LimitFileSize(RLIM_INFINITY, SIG_DFL);
    EXPECT_FALSE(saved);
    ExpectReports({"a.xml", "b.xml"});
    EXPECT_EQ(ReadFile("a"), before.at("a"));
    EXPECT_THAT(ReadFile("c"), HasSubstr("mAngle=\"45\""));
    // A failed save must not keep a later one from succeeding once there is room.
    EXPECT_TRUE(World().Save());
}

TEST_F(LevelSavingTest, AProcessKilledWhileItSavesLeavesEveryFileWhole)
{
    // Each file is longer than the one written before it, so that a limit on their size picks the one to die in.
    const auto layer = [](const std::string& name, std::size_t size) {
        const std::string witness = "<CWitnessComponent m_name='" + std::string(size, 'x') + "'/>";
        return std::pair(name, LayerXml(name, EntityXml("m_entityId='" + std::to_string(size) + "'", witness)));
    };
    const auto writeOld = [&] { WriteLevel({layer("a", 1000), layer("b", 3000)}); };
    writeOld();
    const Files old = ReadFiles();
    Load();
    // Done once without a limit to learn what each file holds after a complete save.
    ASSERT_TRUE(World().Save());
    const Files saved = ReadFiles();

    // Files are written in the order layer_list, a, b. Limits 0 and 100 stop the save in the list,
    // so all files stay old. At 900 the list is through and a, with over 1000 bytes, is the one to
    // die in; at 2900 a is through as well and b is not.
    const std::pair<rlim_t, std::vector<std::string>> deaths[] = {
        {0, {}}, {100, {}}, {900, {"layer_list"}}, {2900, {"layer_list", "a"}}};
    for (const auto& death : deaths)
    {
        // Puts back the old files, some of which the death before has replaced.
        writeOld();
        const int signal = RunEarlier([&] {
            // The child saves the world that the parent had loaded before the fork, so it loads
            // nothing itself. SIGKILL can't be caught, so no cleanup runs.
            LimitFileSize(death.first, [](int) { std::raise(SIGKILL); });
            World().Save();
        });
        Files expected = old;
        for (const std::string& name : death.second)
        {
            expected[name] = saved.at(name);
        }
        EXPECT_EQ(signal, SIGKILL);
        EXPECT_EQ(ReadFiles(), expected) << "killed at byte " << death.first;
    }
}

TEST_F(LevelSavingTest, AShapeTakesItsOwnDefaultsNotItsArchetypesAndIsSavedWithEveryAttribute)
{
    WriteDatabase("Archetype", ArchetypeXml("Ball", "<CRigidBody2DComponent><m_collisionShapes>"
                                                    "<CCollisionCircle2D m_radius='0.5' m_friction='0.7'/>"
                                                    "</m_collisionShapes></CRigidBody2DComponent>"));
    LoadEntities(EntityXml("m_archetypeName='Ball' m_entityId='5'",
                           "<CRigidBody2DComponent><m_collisionShapes><CCollisionBox2D m_size='1,1'/>"
                           "<CCollisionCircle2D/></m_collisionShapes></CRigidBody2DComponent>"));
    const auto& shapes = Find(5)->GetComponent<CRigidBody2DComponent>()->GetCollisionShapes();
    ASSERT_EQ(shapes.size(), 2U);
    // The archetype's circle has radius 0.5. The entity gives its own list of shapes, and a circle
    // there without attributes starts from the class's 0.01.
    EXPECT_EQ(dynamic_cast<const CCollisionCircle2D&>(*shapes[1]).m_radius, 0.01f)
        << "the circle's, not the archetype's";

    ASSERT_TRUE(World().Save());
    const std::string saved = ReadFile("main_LD");
    EXPECT_THAT(saved, HasSubstr(R"(<CCollisionBox2D m_angle="0" m_size="1,1" m_center="0,0" m_isTrigger="0" )"
                                 R"(m_categoryBits="1" m_maskBits="65535" m_groupIndex="0" m_density="0" )"
                                 R"(m_friction="0.2" m_restitution="0"/>)"));
    // The float nearest to 0.01 lies slightly below it, which shows at eight significant digits;
    // 0.2 above rounds back to 0.2 at that length.
    EXPECT_THAT(saved, HasSubstr(R"(<CCollisionCircle2D m_radius="0.0099999998" m_center="0,0" )"));
}
