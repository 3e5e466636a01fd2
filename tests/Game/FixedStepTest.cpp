#include <Tarvel/FixedStep.h>

#include <gmock/gmock.h>

using namespace std::chrono_literals;

TEST(FixedStepTest, RunsTheWholeStepsThatAreDueAndKeepsTheRest)
{
    struct SPass
    {
        std::chrono::milliseconds now;
        int steps;
        float alpha;
    };
    // The first pass counts from the library's load, and no pass counts for more than a quarter of a second.
    const SPass passes[] = {{400ms, 5, 0.0f}, {520ms, 2, 0.4f}, {555ms, 1, 0.1f}, {1455ms, 5, 0.1f}, {1455ms, 0, 0.1f}};
    CFixedStep step;
    for (const SPass& pass : passes)
    {
        EXPECT_EQ(step.Advance(pass.now), pass.steps) << pass.now.count();
        EXPECT_NEAR(step.GetAlpha(), pass.alpha, 1e-6f) << pass.now.count();
    }
    EXPECT_EQ(CFixedStep::kStepSeconds, 0.05f);
}
