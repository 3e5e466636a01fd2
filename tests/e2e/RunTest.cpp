#include "support/Display.h"
#include "support/HostTest.h"

using RunTest = CHostTest;

TEST_F(RunTest, ShowsItsFrameRateAndClosesQuietly)
{
    ASSERT_NO_FATAL_FAILURE(LaunchAndWait("tarvel_game"));
    EXPECT_THAT(GetTitle(), testing::MatchesRegex(R"(Tarvel engine v0\.1 \([0-9]+ FPS\))"));
    EXPECT_EQ(Screenshot().getSize(), sf::Vector2u(1280, 720));

    CloseWindow(m_window);
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_LE(std::ranges::count(m_host->GetOutput(), '\n'), 2) << m_host->GetOutput();
}
