#pragma once

#include "bench/Case.h"

#include <map>
#include <string>
#include <vector>

/// Prints what the benchmark prints, and keeps each benchmark's best time and its counters.
class CResults : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    /// Prints a line `name ratio target` for the case, and `counter value limit` for each limit whose counter was
    /// set. False when a figure misses, or a side did not run.
    bool Check(const SCase& benchCase, const std::vector<SLimit>& limits) const;

private:
    /// The least of the repetitions, in seconds: what the machine's other work disturbed least.
    std::map<std::string, double> m_bestSeconds;
    std::map<std::string, double> m_counters;
    bool m_failed = false;
};
