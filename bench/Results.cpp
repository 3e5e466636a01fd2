/*
 * Boils the reported runs down to one best time per function name, then passes a case when its
 * engine time over its floor time is within target; Check therefore needs the runs of both sides
 * reported first.
 */
#include "bench/Results.h"

#include <algorithm>
#include <cstdio>

void CResults::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
    {
        // Aggregates such as a mean or deviation arrive as runs too, and must not count as a best
        // time.
        if (run.run_type != Run::RT_Iteration)
        {
            continue;
        }
        // Sticky: one failed run makes Check return false for every case.
        m_failed = m_failed || run.error_occurred;
        const std::string& name = run.run_name.function_name;
        // Brings times to one unit: 5 ms becomes 5 / 1000 = 0.005.
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const auto [best, isNew] = m_bestSeconds.try_emplace(name, seconds);
        best->second = std::min(best->second, seconds);
        for (const auto& [counter, value] : run.counters)
        {
            // Keyed without the benchmark's name, so the last run to set a counter wins.
            m_counters[counter] = value;
        }
    }
}

bool CResults::Check(const SCase& benchCase, const std::vector<SLimit>& limits) const
{
    const std::string name = benchCase.name;
    const auto engine = m_bestSeconds.find(name + "/engine");
    const auto floor = m_bestSeconds.find(name + "/floor");
    if (m_failed || engine == m_bestSeconds.end() || floor == m_bestSeconds.end())
    {
        std::printf("%s did not run to its end\n", benchCase.name);
        return false;
    }
    const double ratio = engine->second / floor->second;
    std::printf("%s %.3f %g\n", benchCase.name, ratio, benchCase.target);
    bool met = ratio <= benchCase.target;
    for (const SLimit& limit : limits)
    {
        // A counter that no run set is passed over, not counted as a miss.
        if (const auto counter = m_counters.find(limit.counter); counter != m_counters.end())
        {
            std::printf("%s %.0f %g\n", limit.counter, counter->second, limit.limit);
            met = met && counter->second <= limit.limit;
        }
    }
    return met;
}
