#pragma once

#include <Tarvel/Export.h>

#include <SFML/System/Clock.hpp>

#include <cstdint>
#include <limits>

/// The measurements of one place in the code, in microseconds, since the last CSimpleProfiler::Clear.
struct TARVEL_API CProfileData
{
    CProfileData();
    ~CProfileData();
    CProfileData(const CProfileData&) = delete;
    CProfileData& operator=(const CProfileData&) = delete;

    void Add(std::uint64_t microseconds);

    std::uint64_t total = 0;
    std::uint64_t shortest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t longest = 0;
    std::uint64_t count = 0;

    /// Of the scope measured last; null before the first.
    const char* name = nullptr;
};

/// Measures its own lifetime into a record.
class TARVEL_API CSimpleProfiler
{
public:
    /// The name is not copied. The record must outlive this object.
    CSimpleProfiler(const char* name, CProfileData* record) : m_name(name), m_record(record) {}
    ~CSimpleProfiler();
    CSimpleProfiler(const CSimpleProfiler&) = delete;
    CSimpleProfiler& operator=(const CSimpleProfiler&) = delete;

    /// Resets the figures of every record.
    static void Clear();

    /// Marks the moments at which the figures are complete; it prints nothing.
    static void PrintAll() {}

private:
    sf::Clock m_clock;
    const char* m_name;
    CProfileData* m_record;
};

/// Measures the rest of the enclosing block. Blocks that use it must not be nested within one function.
#define TARVEL_PROFILE(name)                                                                                           \
    static CProfileData profileRecord;                                                                                 \
    const CSimpleProfiler profileScope(name, &profileRecord)
