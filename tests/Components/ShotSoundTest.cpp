#include "Components/GameplayTest.h"
#include "support/AudioRecording.h"

namespace
{
constexpr int kButtonX = 2;

using ShotSoundTest = CGameplayTest;
} // namespace

TEST_F(ShotSoundTest, AShotIsHeardWhereItsShooterIs)
{
    const CAudioRecording recording(m_sandbox.GetRoot());
    CAudioRecording::WriteTone(m_sandbox.GetPath("tone.wav"));
    m_gun = "<CWeaponComponent m_projArch='Shot' m_fireSoundPath='tone.wav'/>";
    Start();
    SpawnHero({5, 0, 0});
    m_terminal->SetButtonPressed(kButtonX, true);
    Step();
    m_terminal->SetButtonPressed(kButtonX, false);

    // The weapon that the hero carries stays where it was made, but the hero is the listener.
    const CAudioRecording::SLoudness shot = recording.Listen();
    EXPECT_GT(shot.left, 0.01);
    EXPECT_NEAR(shot.right, shot.left, 0.05 * shot.left);
}
