#include "support/AudioRecording.h"
#include "support/Display.h"
#include "support/HostTest.h"

#include <regex>

namespace
{
/// The sample's level with one of its two braziers, which crackle: the one to the right of where players join.
class HearingTest : public CHostTest
{
protected:
    HearingTest()
    {
        const std::string level = m_sandbox.Read("world/level0/main_LD.xml");
        const std::regex leftBrazier(R"(<CEntity m_archetypeName="Brazier" mPos="-3,3,0"[\s\S]*?</CEntity>)");
        const std::string edited = std::regex_replace(level, leftBrazier, "");
        EXPECT_NE(edited, level);
        m_sandbox.Write("world/level0/main_LD.xml", edited);
    }
};
} // namespace

TEST_F(HearingTest, ASoundToTheRightOfThePlayerIsHeardOnTheRight)
{
    const CAudioRecording recording(m_sandbox.GetRoot());
    ASSERT_NO_FATAL_FAILURE(LaunchAndWait("tarvel_game"));

    // Until a player is there to listen, every sound stays where it was made.
    const CAudioRecording::SLoudness alone = recording.Listen(0.3);
    EXPECT_GT(alone.left, 0.001);
    EXPECT_NEAR(alone.left, alone.right, 0.1 * alone.left);

    Input({"keydown", "Return"});
    Input({"sleep", "0.2"});
    Input({"keyup", "Return"});
    const CAudioRecording::SLoudness heard = recording.Listen(0.3);
    EXPECT_GT(heard.right, 2 * heard.left);

    CloseWindow(m_window);
    EXPECT_EQ(WaitForExit(), 0);
}
