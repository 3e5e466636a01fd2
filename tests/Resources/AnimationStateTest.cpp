/*
 * Checks which frame rectangle a state gives for a time, mirrored or not, and how long the state
 * lasts.
 */
#include <Tarvel/ResourceSet.h>

#include <gmock/gmock.h>

namespace
{
/// Frames of 32 by 48 in a row from (0, 16).
CState MakeState(std::uint64_t frames, std::uint64_t fps, bool loop)
{
    CState state;
    state.mSpritesheetY = 16;
    state.mFrameWidth = 32;
    state.mFrameHeight = 48;
    state.mFrameCount = frames;
    state.mFPS = fps;
    state.mLoop = loop;
    return state;
}
} // namespace

TEST(AnimationStateTest, ShowsTheFrameThatTheTimeHasReached)
{
    struct SCase
    {
        std::uint64_t frames;
        std::uint64_t fps;
        bool loop;
        float seconds;
        int frame;
    };
    // At 8 frames a second, 0.38 s is 3.04 frames in, so frame 3 shows. At 0.5 s the count reaches
    // 4: without a loop it stays at the last frame, 3, and with one it wraps to 4 % 4 = 0. A rate
    // of 0 stays on frame 0.
    const SCase cases[] = {
        {4, 8, false, 0.0f, 0},   {4, 8, false, 0.13f, 1}, {4, 8, false, 0.38f, 3}, {4, 8, false, 0.5f, 3},
        {4, 8, false, 100.0f, 3}, {4, 8, true, 0.38f, 3},  {4, 8, true, 0.5f, 0},   {4, 8, true, 0.63f, 1},
        {4, 0, true, 7.0f, 0},    {1, 8, true, 3.0f, 0},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(MakeState(c.frames, c.fps, c.loop).GetFrameRect(c.seconds, false),
                  sf::IntRect(32 * c.frame, 16, 32, 48))
            << c.frames << " frames at " << c.fps << " per second, " << c.seconds << " s";
    }
}

TEST(AnimationStateTest, AMirroredFrameIsReadFromRightToLeft)
{
    CState state = MakeState(4, 8, true);
    state.mSpritesheetX = 0;
    // At 0.25 s frame 2 shows, which covers x from 64 to 96; mirrored, the rectangle starts at the
    // right edge with width -32.
    EXPECT_EQ(state.GetFrameRect(0.25f, true), sf::IntRect(96, 16, -32, 48));
}

TEST(AnimationStateTest, LastsAsLongAsItsFramesTake)
{
    EXPECT_EQ(MakeState(12, 24, false).GetDuration(), 0.5f);
    EXPECT_EQ(MakeState(12, 0, false).GetDuration(), 0.0f);
    EXPECT_EQ(MakeState(0, 24, false).GetDuration(), 0.0f);

    // A state without frames has nothing to show, and divides by nothing.
    EXPECT_EQ(MakeState(0, 24, true).GetFrameRect(1.0f, false), sf::IntRect());
}
