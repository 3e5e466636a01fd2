#pragma once

#include <Tarvel/Containers.h>

/// Bounds one tick of a thread, with the pool threads that it drives. Even without cycles, a long chain of nodes would
/// overflow the stack, and every layer of nodes that share a child doubles the work.
class TARVEL_API CTickLimits
{
public:
    /// Executions within one another. A follow-up is executed within the node that it follows.
    static constexpr std::size_t kMaxDepth = 2000;

    /// Visits to nodes and to pool threads.
    static constexpr std::size_t kMaxVisits = 100000;

    /// Both are false once a limit is exceeded, and for the rest of the tick. Leave follows each Enter all the same.
    bool Enter();
    bool Visit(std::size_t count = 1);

    /// False, with a report that names the file, when this ends a tick that exceeded a limit.
    bool Leave(const geString& fileName);

private:
    bool IsWithinLimits() const { return !m_tooDeep && m_visits <= kMaxVisits; }

    std::size_t m_depth = 0;
    std::size_t m_visits = 0;
    bool m_tooDeep = false;
};
