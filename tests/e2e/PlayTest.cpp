#include "e2e/Pixels.h"
#include "support/Display.h"
#include "support/HostTest.h"

#include <SFML/System/Clock.hpp>

namespace
{
/// The sample's level, played as a person would, on a machine without an audio device.
class PlayTest : public CHostTest
{
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    /// Longer than a fixed step, so that the game sees it.
    static void Press(const std::string& key)
    {
        Input({"keydown", key});
        Input({"sleep", "0.2"});
        Input({"keyup", key});
    }

    /// The most shot pixels on the screen over a moment after a click of the left button, held until a shot shows.
    std::size_t Fire() const
    {
        MoveMouse(kWidth / 2, kHeight / 2 - 250);
        Input({"mousedown", "1"});
        std::size_t most = 0;
        const bool shot = WaitUntil([&] { return (most = CountShotPixels(Screenshot())) != 0; });
        Input({"mouseup", "1"});
        for (sf::Clock clock; shot && clock.getElapsedTime() < sf::seconds(0.3f);)
        {
            most = std::max(most, CountShotPixels(Screenshot()));
        }
        return most;
    }

    /// Holds the key down until the picture stops scrolling, and says whether it scrolled first. A busy machine may
    /// skip a frame or two, so the picture must stand still for a while.
    bool WalkUntilStopped(const std::string& key) const
    {
        constexpr int kStillChecks = 4;
        Input({"keydown", key});
        bool moved = false;
        int still = 0;
        sf::Image last = Screenshot();
        const bool stopped = WaitUntil([&] {
            Input({"sleep", "0.1"});
            const sf::Image now = Screenshot();
            // Only the animated props change once the camera stands.
            const double change = GetChange(last, now);
            last = now;
            moved = moved || change > 0.3;
            still = moved && change < 0.05 ? still + 1 : 0;
            return still == kStillChecks;
        });
        Input({"keyup", key});
        return moved && stopped;
    }
};
} // namespace

TEST_F(PlayTest, JoinsWalksIntoAWallPicksUpTheSpreadGunAndFires)
{
    // OpenAL has no driver of that name, so there is no audio device.
    setenv("ALSOFT_DRIVERS", "none", 1);
    ASSERT_NO_FATAL_FAILURE(LaunchAndWait("tarvel_game"));
    const sf::Image empty = Screenshot();
    EXPECT_EQ(CountShotPixels(empty), 0U);

    // The player stands on the middle of the screen, where nothing else is drawn but the floor.
    const sf::IntRect player(kWidth / 2 - 24, kHeight / 2 - 50, 48, 55);
    Press("Return");
    ASSERT_TRUE(WaitUntil([&] { return GetChange(Crop(empty, player), Crop(Screenshot(), player)) > 0.2; }));
    const std::size_t oneShot = Fire();
    EXPECT_GT(oneShot, 0U);

    // Down the screen's left lies the spread gun, and behind it the wall.
    EXPECT_TRUE(WalkUntilStopped("s"));
    const std::size_t fan = Fire();
    EXPECT_GT(fan, 3 * oneShot) << oneShot;

    EXPECT_EQ(FindWindow("Assert failed"), 0U);
    CloseWindow(m_window);
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_LE(std::ranges::count(m_host->GetOutput(), '\n'), 2) << m_host->GetOutput();
}
