/*
 * Decides whether a report's box may open, from a fixed table of places and the time each one's
 * box last closed. Hold asks before a box and counts what it refuses; Shown must follow a box,
 * since a place it never noted is never held back. Rounds nest, and only the outermost open starts
 * a new one.
 */
#include "Core/ReportNet.h"

#include <Tarvel/StringID.h>

#include <algorithm>

std::uint32_t CReportNet::Hold(const char* file, int line, Clock::time_point now)
{
    SPlace* place = Find(CStringID::Calculate(file), line);
    const bool recent = place && now - place->closed < kWindow;
    // m_round is at least 1 in a round, so a place shown outside one, stored with 0, counts as
    // new.
    const bool newInRound = m_depth > 0 && place && place->round != m_round;
    if (!recent || newInRound)
    {
        return 0;
    }
    return ++place->held;
}

void CReportNet::Shown(const char* file, int line, Clock::time_point now)
{
    const std::uint64_t fileId = CStringID::Calculate(file);
    SPlace* place = Find(fileId, line);
    if (!place)
    {
        const auto free = std::ranges::find(m_places, false, &SPlace::used);
        place = free != m_places.end() ? &*free : &*std::ranges::min_element(m_places, {}, &SPlace::closed);
    }
    *place = {fileId, line, now, m_depth > 0 ? m_round : 0, 0, true};
}

void CReportNet::OpenRound()
{
    if (m_depth++ == 0)
    {
        ++m_round;
    }
}

void CReportNet::CloseRound()
{
    m_depth = std::max(m_depth - 1, 0);
}

CReportNet::SPlace* CReportNet::Find(std::uint64_t fileId, int line)
{
    const auto found = std::ranges::find_if(
        m_places, [&](const SPlace& place) { return place.used && place.fileId == fileId && place.line == line; });
    return found != m_places.end() ? &*found : nullptr;
}
