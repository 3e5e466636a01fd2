#include <Tarvel/Random.h>

#include <random>

namespace
{
/// Kept out of the class, which spares every user of the engine the weight of <random>.
std::mt19937_64& GetGenerator()
{
    static std::mt19937_64 generator;
    return generator;
}
} // namespace

std::uint64_t CRandom::GetRandom()
{
    return GetGenerator()() >> 1;
}

void CRandom::SetSeed(std::uint64_t seed)
{
    GetGenerator().seed(seed);
}
