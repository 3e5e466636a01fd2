/*
 * Checks that the engine draws the standard mt19937_64 sequence shifted right by one, and that the
 * same seed repeats it.
 */
#include "support/EngineTest.h"

#include <Tarvel/Random.h>

using RandomTest = CEngineTest;

TEST_F(RandomTest, DrawsMt19937With64BitsShiftedRightByOne)
{
    CRandom& random = *CRandom::GetInstance();
    EXPECT_EQ(random.GetRandom(), 7257142393139058515U) << "seeded with 5489 when nothing else came first";
    EXPECT_EQ(random.GetRandom(), 2310273370083821454U);

    std::vector<std::uint64_t> draws;
    for (int round = 0; round < 2; ++round)
    {
        random.SetSeed(42);
        // The generator renews its 312 words of state at once, so 400 draws go past one renewal.
        for (int i = 0; i < 400; ++i)
        {
            draws.push_back(random.GetRandom());
        }
    }
    EXPECT_TRUE(std::equal(draws.begin(), draws.begin() + 400, draws.begin() + 400)) << "past one regeneration";
    EXPECT_TRUE(std::ranges::all_of(draws, [](std::uint64_t draw) { return draw >> 63 == 0; }));
}
