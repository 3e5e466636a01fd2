#include "support/EngineTest.h"

#include <Tarvel/Diagnostics.h>
#include <Tarvel/Platform.h>

#include <optional>

namespace
{
/// One report of a case of the net: when it is raised, from which place, in which round of a user's action (0 for
/// none; steps with the same number share one), and what becomes of it.
struct SNetStep
{
    double at = 0.0;
    char place = 'a';
    int round = 0;
    /// 0 when its box shows, else how many the net has held back from its place, this one included.
    unsigned held = 0;
    /// How long its box stays open.
    double reading = 0.0;
};

struct SNetCase
{
    const char* name;
    std::vector<SNetStep> steps;
};

void RaiseFrom(char place)
{
    if (place == 'a')
    {
        TARVEL_FAIL("from a");
    }
    else
    {
        TARVEL_FAIL("from b");
    }
}
} // namespace

// Without an engine heap: the net needs none.
using ReportNetTest = CReportingTest;

TEST_F(ReportNetTest, HoldsBackTheBoxOfAPlaceThatShowedOneAMomentAgo)
{
    const SNetCase cases[] = {
        {"same place within the window", {{0, 'a'}, {1, 'a', 0, 1}, {4.9, 'a', 0, 2}}},
        {"same place after the window", {{0, 'a'}, {5, 'a'}, {5.5, 'a', 0, 1}, {10.5, 'a'}}},
        {"the window runs from when the box closed", {{0, 'a', 0, 0, 60}, {64, 'a', 0, 1}, {65, 'a'}}},
        {"different places", {{0, 'a'}, {0.1, 'b'}, {0.2, 'a', 0, 1}, {0.3, 'b', 0, 1}}},
        {"a user's action shows each place once",
         {{0, 'a'}, {1, 'a', 1}, {1.1, 'a', 1, 1}, {1.2, 'b', 1}, {2, 'a', 0, 2}, {3, 'a', 2}, {3.1, 'b', 0, 1}}},
        {"an action shows no place it didn't report from", {{0, 'a'}, {1, 'b', 1}, {2, 'a', 0, 1}}},
    };
    for (const SNetCase& netCase : cases)
    {
        SCOPED_TRACE(netCase.name);
        std::chrono::duration<double> now{0.0};
        SetReportClock([&] {
            return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::nanoseconds>(now));
        });
        std::optional<CReportRound> round;
        int roundNumber = 0;
        for (const SNetStep& step : netCase.steps)
        {
            SCOPED_TRACE(testing::Message() << "at " << step.at);
            now = std::chrono::duration<double>(step.at);
            if (step.round != roundNumber)
            {
                round.reset();
                if (step.round != 0)
                {
                    round.emplace();
                }
                roundNumber = step.round;
            }
            SetMessageBoxHandler([&](const SMessageBox& box) {
                m_reports.push_back(box.text);
                now += std::chrono::duration<double>(step.reading);
                return SMessageBox::EAnswer::Ok;
            });
            testing::internal::CaptureStderr();
            RaiseFrom(step.place);
            const std::string error = testing::internal::GetCapturedStderr();
            const std::string text = std::string("from ") + step.place;
            if (step.held == 0)
            {
                ExpectReports({text});
                EXPECT_THAT(error, testing::EndsWith("): " + text + "\n"));
            }
            else
            {
                ExpectReports({});
                EXPECT_THAT(error, testing::EndsWith("): " + text + " (held back: " + std::to_string(step.held) +
                                                     " since this place's last box)\n"));
            }
        }
    }
}
