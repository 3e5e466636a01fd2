#include "support/AudioRecording.h"
#include "support/Display.h"
#include "support/WorldTest.h"

#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/ResourceSet.h>
#include <Tarvel/Sound/SoundManager.h>

namespace
{
/// A sprite whose states "default" and "again" play one looping tone, and whose state "quiet" has none. It sits at
/// the listener, where the manager would leave it. Textures, even empty ones, need a display.
class StateSoundTest : public CWorldTest
{
protected:
    StateSoundTest() : m_recording(m_sandbox.GetRoot())
    {
        StartDisplay();
        CAudioRecording::WriteTone(m_sandbox.GetPath("tone.wav"));
        const std::string sound = "mSoundPath='tone.wav' mSoundVolume='1' mSoundLoop='1'";
        WriteDatabase("ResourceSet", "<CResourceSet mName='Hum'><mStates><CState mName='default' " + sound +
                                         "/><CState mName='again' " + sound +
                                         "/><CState mName='quiet'/></mStates></CResourceSet>");
        ISoundManager::InitSingleton();
        LoadEntities(EntityXml("m_entityId='1'", "<CGfxAndSoundComponent mResourceSet='Hum'/>"));
        Step();
    }

    static CGfxAndSoundComponent& Sprite() { return *Find(1)->GetComponent<CGfxAndSoundComponent>(); }

    bool IsHeard() const { return m_recording.Listen().left > 0.01; }

    CAudioRecording m_recording;
};
} // namespace

TEST_F(StateSoundTest, ASoundPlaysWhileItsStatesAreCurrent)
{
    EXPECT_TRUE(IsHeard());
    Sprite().SetState("again");
    EXPECT_EQ(Sprite().GetCurrentState()->mName, "again");
    EXPECT_TRUE(IsHeard());
    Sprite().SetState("quiet");
    EXPECT_FALSE(IsHeard());
    Sprite().SetState("default");
    EXPECT_TRUE(IsHeard());

    // An unknown state is no state, which has no sound.
    Sprite().SetState("unknown");
    EXPECT_EQ(Sprite().GetCurrentState(), nullptr);
    EXPECT_FALSE(IsHeard());
}

TEST_F(StateSoundTest, TheCurrentStateGoesOnWhenItIsSetAgain)
{
    const CState* state = Sprite().GetCurrentState();
    CChangeAnimState change;
    change.m_stateName = "default";
    Find(1)->SendEvent(&change);
    EXPECT_EQ(Sprite().GetCurrentState(), state);
    EXPECT_TRUE(IsHeard());

    change.m_stateName = "quiet";
    Find(1)->SendEvent(&change);
    EXPECT_EQ(Sprite().GetCurrentState()->mName, "quiet");
}
