/*
 * Runs the real programs and judges them from outside, by their window, output and exit code. The
 * parameterized test watches the start-up fade through screenshots until the title gains a frame
 * rate, then closes the window and expects a quiet end. The other test takes the display away and
 * expects a failure that is explained.
 */
#include "e2e/Pixels.h"
#include "support/Display.h"
#include "support/HostTest.h"

namespace
{
class RunTest : public CHostTest, public testing::WithParamInterface<const char*>
{
};

using HeadlessRunTest = CHostTest;
} // namespace

TEST_P(RunTest, FadesInShowsItsFrameRateAndClosesQuietly)
{
    Launch(GetParam());
    // Matches the start of the title without the frame rate, so the window is found while the fade
    // is still dark. LaunchAndWait would come too late for that.
    m_window = WaitForWindow("Tarvel engine v0.1");
    ASSERT_NE(m_window, 0U) << m_host->GetOutput();

    // From covered to the whole picture over a second, as its frames come.
    std::vector<double> brightness;
    ASSERT_TRUE(WaitUntil([&] {
        brightness.push_back(GetBrightness(Screenshot()));
        return GetTitle().ends_with(" FPS)");
    }));
    brightness.push_back(GetBrightness(Screenshot()));
    const double full = brightness.back();
    ASSERT_GT(full, 20.0);
    EXPECT_LT(brightness.front(), 0.1 * full);
    EXPECT_TRUE(std::ranges::any_of(brightness, [full](double value) {
        // With a full brightness of 100, some sample must lie between 20 and 80; a jump from dark
        // to full fails here.
        return value > 0.2 * full && value < 0.8 * full;
    })) << testing::PrintToString(brightness);
    for (std::size_t i = 1; i < brightness.size(); ++i)
    {
        // Brightness may dip by up to 2 of 255 between samples, but must not fall further.
        EXPECT_GE(brightness[i], brightness[i - 1] - 2.0) << testing::PrintToString(brightness);
    }
    EXPECT_THAT(GetTitle(), testing::MatchesRegex(R"(Tarvel engine v0\.1 \([0-9]+ FPS\))"));
    EXPECT_EQ(Screenshot().getSize(), sf::Vector2u(1280, 720));

    CloseWindow(m_window);
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_LE(std::ranges::count(m_host->GetOutput(), '\n'), 2) << m_host->GetOutput();
    EXPECT_EQ(FindWindow("Assert failed"), 0U);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, RunTest, testing::Values("tarvel_game", "tarvel_editor"),
                         [](const testing::TestParamInfo<const char*>& deliverable) {
                             // Names the cases after their programs instead of by index.
                             return std::string(deliverable.param);
                         });

TEST_F(HeadlessRunTest, WithoutADisplaySaysSoOnOneLineAndFails)
{
    // The fixture has already set DISPLAY, so it must go before Launch, as the new process
    // inherits the environment.
    unsetenv("DISPLAY");
    Launch("tarvel_game");
    EXPECT_NE(WaitForExit(), 0);
    EXPECT_THAT(m_host->GetOutput(), testing::MatchesRegex("[^\n]*display[^\n]*\n"));
}
