/*
 * Loads small hand-written levels and checks the resulting world: order of spawning, settings
 * taken from the layer, clock and random seed, and which faulty input is reported and left out.
 * Load fills the world, but components are spawned only at the first Step. Faults don't stop a
 * load; they gather as reports, which ExpectReports then compares.
 */
#include "Witness.h"

#include <Tarvel/Random.h>

using LevelLoadingTest = CWorldTest;
using testing::ElementsAre;

TEST_F(LevelLoadingTest, SpawnsInTheOrderOfTheFilesAndGivesEachEntityItsLayersSettings)
{
    const auto witness = [](const std::string& id) {
        return EntityXml("m_entityId='" + id + "'", "<CWitnessComponent m_name='" + id + "'/>");
    };
    // The ids fall from 3 to 1, so the order found below can't come from sorting by id.
    WriteLevel({{"sky", LayerXml("sky", witness("3"), "mParallaxEnabled='1' mParallaxZLayersIndividually='1'")},
                {"main_LD", LayerXml("main_LD", witness("2") + witness("1"))}});
    EXPECT_FALSE(World().GetRuntimeLayer());
    Load();

    CLayer* sky = World().GetLayerByName("sky");
    ASSERT_TRUE(sky);
    EXPECT_EQ(Find(3)->GetLayer(), sky);
    // The second is a blank entity added after loading; it has to take the layer's settings just
    // as the loaded one does.
    for (const CEntity* entity : {Find(3), sky->AddEntityCopy(CEntity(), true)})
    {
        EXPECT_TRUE(entity->IsParallaxEnabled() && entity->HasParallaxZLayersIndividually());
    }
    EXPECT_FALSE(Find(1)->IsParallaxEnabled());
    EXPECT_FALSE(World().GetLayerByName("main_ld"));
    EXPECT_EQ(World().GetLayerByName("~runtime"), World().GetRuntimeLayer());
    EXPECT_TRUE(World().GetRuntimeLayer()->IsRuntimeLayer());

    EXPECT_EQ(CWitnessComponent::TakeNotes(), "");
    Step();
    EXPECT_THAT(CWitnessComponent::TakeNotes(), testing::ContainsRegex("3.OnSpawn.*2.OnSpawn.*1.OnSpawn"));
}

TEST_F(LevelLoadingTest, TheWholeSecondsOfTheLevelsTimeSeedTheRandomNumbersAndTheTimeRunsOn)
{
    CRandom& random = *CRandom::GetInstance();
    // The level's time is 12.75: the fraction is dropped first, then 12 seconds become 12000. The
    // expected number has to be drawn before Load, which seeds this same generator.
    random.SetSeed(12000);
    const std::uint64_t expected = random.GetRandom();

    m_sandbox.Write("world/level0/layer_list.xml",
                    "<CWorld mXGridIsoCoefs='1,0,0' mYGridIsoCoefs='0,1,0' m_time='12.75'/>");
    Load();
    EXPECT_EQ(random.GetRandom(), expected);

    World().Update(0.5f);
    World().Update(0.25f);
    EXPECT_TRUE(World().Save());
    // 12.75 + 0.5 + 0.25 = 13.5, and each of these is exact in binary, so the text can be
    // compared.
    EXPECT_THAT(m_sandbox.Read("world/level0/layer_list.xml"), testing::HasSubstr("m_time=\"13.5\""));
}

TEST_F(LevelLoadingTest, EntriesThatLeadOutOfTheFolderOrRepeatInAnyCaseAreReportedAndLeftOut)
{
    const std::string outside = LayerXml("outside", EntityXml("m_entityId='9'"));
    // Where file names ignore case, as where levels are often made, the last two are the first's file.
    WriteLevel({{"../outside", outside},
                {"..\\outside", ""},
                {"layer_list", ""},
                {"", ""},
                {"main_LD", LayerXml("main_LD", EntityXml("m_entityId='1'"))},
                {"main_LD", ""},
                {"Main_ld", LayerXml("Main_ld", EntityXml("m_entityId='2'"))}});
    Load();

    ExpectReports({"\"../outside\"", "\"..\\outside\"", "\"layer_list\"",
                   "layer_list.xml names no layer file: its value is empty", "\"main_LD\" is listed twice",
                   "\"Main_ld\" is listed twice"});
    // Entity 9 would be here if the path out of the folder had been followed, and entity 2 if the
    // last spelling had been loaded as a layer of its own.
    EXPECT_FALSE(Find(9));
    EXPECT_FALSE(Find(2));
    EXPECT_THAT(GetIds(*World().GetLayerByName("main_LD")), ElementsAre(1));
}

TEST_F(LevelLoadingTest, ALayerWhoseIdsRepeatIsReportedOnceAndItsFirstEntityOfEachIdIsFound)
{
    const std::string noId = EntityXml("mPos='1,0,0'");
    WriteLevel({{"floor", LayerXml("floor", EntityXml("m_entityId='5'"))},
                {"main_LD", LayerXml("main_LD", noId + noId + noId + EntityXml("m_entityId='5' mPos='2,0,0'"))}});
    Load();

    // The first entity without an id takes 0. The other two and the second 5 make three, and the
    // report names the first id that clashed.
    ExpectReports({"Error: Duplicate entity id: 0! The layer main_LD has 3 entities whose id is in use"});
    EXPECT_EQ(Find(5)->GetLayer(), World().GetLayerByName("floor"));
    EXPECT_FLOAT_EQ(Find(0)->GetPos().x, 1.0f);
}

TEST_F(LevelLoadingTest, AnglesThatAreNotFiniteAreReportedOnceForTheLayerAndTakenAsZero)
{
    LoadEntities(EntityXml("m_entityId='1' mAngle='nan'") + EntityXml("m_entityId='2' mAngle='-inf'") +
                 EntityXml("m_entityId='3' mAngle='1e30'"));
    // The count covers nan and -inf; the entity named is the first of them.
    ExpectReports(
        {"Invalid angle of entity 1, taken as 0: the layer main_LD has 2 entities whose angle is not finite"});
    EXPECT_EQ(Find(1)->GetAngle(), 0.0f);
    EXPECT_EQ(Find(2)->GetAngle(), 0.0f);
    EXPECT_EQ(Find(3)->GetAngle(), 1e30f) << "a finite angle is the entity's own business";
}
