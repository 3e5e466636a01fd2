/*
 * Plays a generated tone through the sound manager and measures the loudness of the left and right
 * channels of what comes out. The fixture writes the tone, loads the entity that the sounds
 * follow, and diverts SFML's error stream into a string that has to be empty when a test ends.
 * Tests that listen set up the recording first, then install the manager, then play. Moving the
 * entity also updates the manager, with the listener at the origin.
 */
#include "support/AudioRecording.h"
#include "support/WorldTest.h"

#include <Tarvel/Database.h>
#include <Tarvel/ResourceSet.h>
#include <Tarvel/Sound/SoundManager.h>

#include <SFML/System/Err.hpp>

#include <cmath>
#include <limits>
#include <sstream>

namespace
{
class SoundManagerTest : public CWorldTest
{
protected:
    /// The listener stands at the origin, and the entity with the id 1 at the other end of the sound.
    SoundManagerTest()
    {
        CAudioRecording::WriteTone(m_sandbox.GetPath("tone.wav"));
        LoadEntities(EntityXml("m_entityId='1'"));
        Step();
        // Diverted last, so what SFML prints during the setup above doesn't count. The call
        // returns the former buffer, which the destructor needs.
        m_libraryOutput = sf::err().rdbuf(m_library.rdbuf());
    }

    ~SoundManagerTest() override
    {
        // Put back before the members go: the stream would otherwise keep pointing into the
        // destroyed m_library.
        sf::err().rdbuf(m_libraryOutput);
        EXPECT_EQ(m_library.str(), "") << "what SFML reported";
    }

    /// Makes a looping sound that follows the entity.
    static std::unique_ptr<ISound> Play(const char* name, float volume = 1.0f)
    {
        std::unique_ptr<ISound> sound = ISoundManager::GetInstance()->CreateSound(name);
        sound->SetEntity(Entities().GetEntity(1));
        sound->SetVolume(volume);
        sound->Play(true);
        return sound;
    }

    static void MoveEntity(const glm::vec3& position)
    {
        // The new place is set on the entity, not on the sound, so it can be heard only if the
        // manager takes it over from there in its update.
        Find(1)->SetPos(position);
        ISoundManager::GetInstance()->Update(glm::vec3(0.0f));
    }

    std::stringstream m_library;
    std::streambuf* m_libraryOutput = nullptr;
};
} // namespace

TEST_F(SoundManagerTest, PlacesSoundsAsTheScreenShowsTheirEntities)
{
    const CAudioRecording recording(m_sandbox.GetRoot());
    ISoundManager::InitSingleton();
    const std::unique_ptr<ISound> sound = Play("tone.wav");

    MoveEntity({5, 0, 0});
    const CAudioRecording::SLoudness right = recording.Listen();
    EXPECT_GT(right.right, 2 * right.left);

    // In the direction that the offset has on the screen, at the distance that it has in the world.
    MoveEntity({3, 0, 4});
    // The offset (3, 0, 4) is 5 long, as 9 + 16 = 25, and points right on the screen. It has to
    // sound like (5, 0, 0) above.
    const CAudioRecording::SLoudness raised = recording.Listen();
    EXPECT_NEAR(raised.right, right.right, 0.05 * right.right);
    // The tolerance is a share of the louder side, since the quiet side may be close to zero and a
    // share of it would allow almost nothing.
    EXPECT_NEAR(raised.left, right.left, 0.05 * right.right);

    MoveEntity({-5, 0, 0});
    const CAudioRecording::SLoudness left = recording.Listen();
    EXPECT_NEAR(left.left, right.right, 0.05 * right.right);
    EXPECT_NEAR(left.right, right.left, 0.05 * right.right);

    // Right at the listener the sound has no direction, and is as loud on both sides.
    MoveEntity({0, 0, 0});
    const CAudioRecording::SLoudness centred = recording.Listen();
    EXPECT_NEAR(centred.left, centred.right, 0.05 * centred.right);
    EXPECT_GT(centred.left, right.left);

    // No update follows, so the new volume has to take effect at once.
    sound->SetVolume(0.5f);
    const CAudioRecording::SLoudness halved = recording.Listen();
    EXPECT_NEAR(halved.left, centred.left / 2, 0.05 * centred.left);
}

TEST_F(SoundManagerTest, AVolumeBeyondZeroToOneIsHeldToItAndOneThatIsNotANumberIsSilent)
{
    const CAudioRecording recording(m_sandbox.GetRoot());
    ISoundManager::InitSingleton();
    const std::unique_ptr<ISound> full = Play("tone.wav");
    const double loud = recording.Listen().left;
    // With no tone at all, the first loop would compare silence with silence and pass.
    ASSERT_GT(loud, 0.01);
    for (const float volume : {1e30f, 5.0f})
    {
        full->SetVolume(volume);
        EXPECT_NEAR(recording.Listen().left, loud, 0.05 * loud) << volume;
    }
    // NaN compares false with both bounds, so a clamp made of plain comparisons would let it
    // through.
    for (const float volume : {std::nanf(""), -1.0f, -std::numeric_limits<float>::infinity()})
    {
        full->SetVolume(volume);
        EXPECT_LT(recording.Listen().left, 0.01 * loud) << volume;
    }
}

TEST_F(SoundManagerTest, AStatesVolumeBeyondZeroToOneIsReportedAsItLoadsAndHeldToIt)
{
    WriteDatabase("ResourceSet", "<CResourceSet mName='Fire'><mStates>"
                                 "<CState mName='a' mSoundVolume='nan'/><CState mName='b' mSoundVolume='3'/>"
                                 "<CState mName='c' mSoundVolume='-1'/><CState mName='d' mSoundVolume='0.25'/>"
                                 "</mStates></CResourceSet>");
    CDatabaseCollection::GetInstance()->LoadAllDatabases();
    // The state d has no report, as its 0.25 is within the range.
    ExpectReports({"Invalid sound volume of the state a: nan, held to 0",
                   "There is no display, so no texture is loaded", "Invalid sound volume of the state b: 3, held to 1",
                   "Invalid sound volume of the state c: -1, held to 0"});
    const auto* set = CDatabaseCollection::GetInstance()->FindItem<CResourceSet>(CResourceSet::kDatabaseName, "Fire");
    ASSERT_TRUE(set);
    std::vector<float> volumes;
    for (const auto& state : set->mStates)
    {
        volumes.push_back(state->mSoundVolume);
    }
    EXPECT_THAT(volumes, testing::ElementsAre(0.0f, 1.0f, 0.0f, 0.25f));
}

TEST_F(SoundManagerTest, LoadsAFileOnceAndForgetsTheSoundsThatAreGone)
{
    const CAudioRecording recording(m_sandbox.GetRoot());
    ISoundManager::InitSingleton();
    std::unique_ptr<ISound> first = Play("tone.wav");
    // With the file gone, the second sound can get the tone only from what the manager kept of the
    // first.
    std::filesystem::remove(m_sandbox.GetPath("tone.wav"));
    first.reset();
    // Updates the manager once after the first sound is destroyed, which fails if it still holds
    // on to that sound.
    MoveEntity({0, 0, 0});

    const std::unique_ptr<ISound> second = Play("tone.wav");
    MoveEntity({5, 0, 0});
    EXPECT_GT(recording.Listen().right, 0.01);
}

TEST_F(SoundManagerTest, AnEmptyNameGivesASilentSoundThatKeepsItsSettings)
{
    ISoundManager::InitSingleton();
    const std::unique_ptr<ISound> sound = Play("");
    sound->SetRelativeToListener(true);
    MoveEntity({5, 0, 0});
    // Read back after an update, which must not drop the settings of a sound that has nothing to
    // play.
    EXPECT_TRUE(sound->IsRelativeToListener());
    EXPECT_EQ(sound->GetEntity(), Entities().GetEntity(1));
}

TEST_F(SoundManagerTest, WithoutAnAudioDeviceEverySoundIsSilentAndQuiet)
{
    // OpenAL has no driver of that name, so it opens no device; SFML would report every call of every sound.
    setenv("ALSOFT_DRIVERS", "none", 1);
    // Comes after the variable is set, because OpenAL Soft reads its drivers from the environment
    // when it starts.
    ISoundManager::InitSingleton();
    const std::unique_ptr<ISound> sound = Play("tone.wav", 0.5f);
    sound->SetRelativeToListener(true);
    MoveEntity({5, 0, 0});
    sound->Stop();
    EXPECT_TRUE(sound->IsRelativeToListener());
    EXPECT_EQ(sound->GetEntity(), Entities().GetEntity(1));
}

TEST_F(SoundManagerTest, IsNotThereBeforeTheGameInstallsIt)
{
    // The fixture doesn't install the manager, which is why the tests that play sounds call
    // InitSingleton themselves. Here the lookup gives null and reports it.
    EXPECT_EQ(ISoundManager::GetInstance(), nullptr);
    ExpectReports({"Error: Instance for this singleton not set"});
}
