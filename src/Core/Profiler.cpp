/*
 * Gathers timings in records that list themselves for as long as they live. A CSimpleProfiler adds
 * its elapsed time to its record when it is destroyed.
 */
#include <Tarvel/Profiler.h>

#include <algorithm>
#include <vector>

namespace
{
std::vector<CProfileData*>& GetRecords()
{
    // Made by the first record's constructor, so it exists before any static record and outlives
    // it.
    static std::vector<CProfileData*> records;
    return records;
}
} // namespace

CProfileData::CProfileData()
{
    GetRecords().push_back(this);
}

CProfileData::~CProfileData()
{
    std::erase(GetRecords(), this);
}

void CProfileData::Add(std::uint64_t microseconds)
{
    ++count;
    total += microseconds;
    shortest = std::min(shortest, microseconds);
    longest = std::max(longest, microseconds);
}

CSimpleProfiler::~CSimpleProfiler()
{
    m_record->name = m_name;
    m_record->Add(static_cast<std::uint64_t>(m_clock.getElapsedTime().asMicroseconds()));
}

void CSimpleProfiler::Clear()
{
    for (CProfileData* record : GetRecords())
    {
        record->total = 0;
        // The largest value, so that the next time added becomes the shortest.
        record->shortest = std::numeric_limits<std::uint64_t>::max();
        record->longest = 0;
        record->count = 0;
    }
}
