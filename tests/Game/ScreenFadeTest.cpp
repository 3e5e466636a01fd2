/*
 * Drives a screen fade by hand with Start and Advance and checks its opacity, where 1 is covered
 * and 0 is clear, and the id under which it runs. A new fade begins covered and already running
 * its startup fade in, so most tests go through FadingOutAt, which finishes that one first. The
 * length given to Start is the time for the full range, whatever the opacity at the start.
 */
#include <Tarvel/ScreenFade.h>

#include <gmock/gmock.h>

namespace
{
constexpr std::uint64_t kId = 7;
constexpr bool kOut = true;
constexpr bool kIn = false;

/// A fade out of a second that has reached this opacity.
CScreenFade FadingOutAt(float opacity)
{
    CScreenFade fade;
    // Finishes the startup fade in. On a screen still covered, the fade out below would start
    // nothing.
    fade.Advance(1.0f);
    fade.Start(kOut, 1.0f, kId);
    // Over a length of one second the opacity equals the time passed, so the wanted opacity serves
    // as the seconds.
    fade.Advance(opacity);
    return fade;
}
} // namespace

TEST(ScreenFadeTest, StartsCoveredWithAFadeInOfOneSecond)
{
    CScreenFade fade;
    EXPECT_TRUE(fade.IsRunning(CScreenFade::kStartupFadeId));
    EXPECT_FALSE(fade.IsRunning(kId));
    EXPECT_EQ(fade.GetOpacity(), 1.0f);
    fade.Advance(0.25f);
    EXPECT_EQ(fade.GetOpacity(), 0.75f);
    fade.Advance(0.75f);
    EXPECT_EQ(fade.GetOpacity(), 0.0f);
    EXPECT_FALSE(fade.IsRunning(CScreenFade::kStartupFadeId));
    fade.Advance(1.0f);
    EXPECT_EQ(fade.GetOpacity(), 0.0f);
}

TEST(ScreenFadeTest, RunsForItsLengthUnderItsId)
{
    CScreenFade fade = FadingOutAt(0.0f);
    fade.Start(kOut, 2.0f, kId);
    fade.Advance(1.5f);
    EXPECT_TRUE(fade.IsRunning(kId));
    // 1.5 of 2 seconds gives 0.75.
    EXPECT_EQ(fade.GetOpacity(), 0.75f);
    fade.Advance(0.5f);
    EXPECT_FALSE(fade.IsRunning(kId));
    EXPECT_EQ(fade.GetOpacity(), 1.0f);

    // Covered, a fade out starts nothing.
    fade.Start(kOut, 2.0f, kId);
    EXPECT_FALSE(fade.IsRunning(kId));
    fade.Advance(1.0f);
    EXPECT_EQ(fade.GetOpacity(), 1.0f);
}

TEST(ScreenFadeTest, GoesOnFromTheOpacityItHas)
{
    CScreenFade again = FadingOutAt(0.3f);
    again.Start(kOut, 4.0f, kId);
    // The new length sets the speed, not the time left: 0.3 + 0.4 / 4 = 0.4.
    again.Advance(0.4f);
    EXPECT_NEAR(again.GetOpacity(), 0.4f, 1e-6f);

    // The other way stops it where it is, until a later fade out resumes from there.
    CScreenFade reversed = FadingOutAt(0.3f);
    reversed.Start(kIn, 1.0f, kId);
    EXPECT_FALSE(reversed.IsRunning(kId));
    reversed.Advance(1.0f);
    EXPECT_NEAR(reversed.GetOpacity(), 0.3f, 1e-6f);
    reversed.Start(kOut, 2.0f, kId);
    // From the kept 0.3 at half the speed: 0.3 + 0.2 / 2 = 0.4.
    reversed.Advance(0.2f);
    EXPECT_NEAR(reversed.GetOpacity(), 0.4f, 1e-6f);
}

TEST(ScreenFadeTest, AFadeOfNoLengthEndsAtOnce)
{
    for (const float seconds : {0.0f, -1.0f})
    {
        CScreenFade fade = FadingOutAt(0.5f);
        fade.Start(kOut, seconds, kId);
        EXPECT_FALSE(fade.IsRunning(kId)) << seconds;
        // Start itself jumps to the end here, with no Advance in between; a negative length acts
        // like zero.
        EXPECT_EQ(fade.GetOpacity(), 1.0f) << seconds;
        fade.Start(kIn, seconds, kId);
        fade.Advance(1.0f);
        EXPECT_EQ(fade.GetOpacity(), 0.0f) << seconds;
    }
}
