#include "Core/ReportNet.h"

#include <algorithm>
#include <string_view>

namespace
{
/// FNV-1a of the file's name and the line: the same header gives every file that includes it its own copy of the
/// name, so the place is known by its text.
std::uint64_t KeyOf(const char* file, int line)
{
    constexpr std::uint64_t kOffset = 14695981039346656037ULL;
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    std::uint64_t key = kOffset;
    for (const char c : std::string_view(file))
    {
        key = (key ^ static_cast<unsigned char>(c)) * kPrime;
    }
    return (key ^ static_cast<std::uint32_t>(line)) * kPrime;
}
} // namespace

std::uint32_t CReportNet::Hold(const char* file, int line, Clock::time_point now)
{
    SPlace* place = Find(KeyOf(file, line));
    const bool recent = place && now - place->closed < kWindow;
    const bool newInRound = m_depth > 0 && place && place->round != m_round;
    if (!recent || newInRound)
    {
        return 0;
    }
    return ++place->held;
}

void CReportNet::Shown(const char* file, int line, Clock::time_point now)
{
    const std::uint64_t key = KeyOf(file, line);
    SPlace* place = Find(key);
    if (!place)
    {
        const auto free = std::ranges::find(m_places, false, &SPlace::used);
        place = free != m_places.end() ? &*free : &*std::ranges::min_element(m_places, {}, &SPlace::closed);
    }
    *place = {key, now, m_depth > 0 ? m_round : 0, 0, true};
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

CReportNet::SPlace* CReportNet::Find(std::uint64_t key)
{
    const auto found =
        std::ranges::find_if(m_places, [key](const SPlace& place) { return place.used && place.key == key; });
    return found != m_places.end() ? &*found : nullptr;
}
