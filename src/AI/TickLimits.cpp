/*
 * Measures one tick of a thread by the depth of its nested nodes and the number of visits. Enter
 * and Leave must be paired, even if Enter returns false, as the depth has risen already.
 */
#include <Tarvel/AI/TickLimits.h>

bool CTickLimits::Enter()
{
    if (m_depth == 0)
    {
        *this = {};
    }
    // Stays set when the depth falls again, so that the outermost Leave can still report it.
    m_tooDeep |= ++m_depth > kMaxDepth;
    return IsWithinLimits();
}

bool CTickLimits::Visit(std::size_t count)
{
    m_visits += count;
    return IsWithinLimits();
}

bool CTickLimits::Leave(const geString& fileName)
{
    if (--m_depth > 0)
    {
        return true;
    }
    return TARVEL_CHECK(!m_tooDeep, "Error: A thread of %s is stopped: it runs a chain of more than %zu nodes",
                        fileName.c_str(), kMaxDepth) &&
           TARVEL_CHECK(m_visits <= kMaxVisits, "Error: A thread of %s is stopped: one tick visits more than %zu nodes",
                        fileName.c_str(), kMaxVisits);
}
