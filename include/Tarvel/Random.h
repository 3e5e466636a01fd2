#pragma once

#include <Tarvel/Singleton.h>

#include <cstdint>

/// The engine's one random generator, MT19937-64. Loading a level seeds it anew.
class TARVEL_API CRandom : public CSingleton<CRandom>
{
public:
    /// From 0 to 2^63 - 1.
    std::uint64_t GetRandom();

    void SetSeed(std::uint64_t seed);
};
