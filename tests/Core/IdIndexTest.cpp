#include <Tarvel/IdIndex.h>

#include "support/EngineTest.h"

#include <cstdint>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
/// Ids whose home is in the last 64th of the array, whatever its size, so that their runs wrap past its end. The index
/// takes the home from the high bits of the id times this odd number.
std::vector<std::uint64_t> IdsHomedAtTheEnd(std::size_t count)
{
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
    // The inverse modulo 2^64, by Newton's method: each round doubles the bits that are right, from 3.
    std::uint64_t inverse = kMultiplier;
    for (int round = 0; round < 5; ++round)
    {
        inverse *= 2 - kMultiplier * inverse;
    }
    std::vector<std::uint64_t> ids;
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint64_t hash = UINT64_MAX - (UINT64_MAX >> 6) / count * i;
        ids.push_back(hash * inverse);
    }
    return ids;
}

class IdIndexTest : public CEngineTest
{
protected:
    /// The index holds what the model holds, and no more slots than its bounds allow.
    void ExpectSameAsModel()
    {
        std::unordered_map<std::uint64_t, int*> visited;
        m_index.ForEach(
            [&](std::uint64_t id, int* value) { EXPECT_TRUE(visited.try_emplace(id, value).second) << id; });
        EXPECT_EQ(visited, m_model);
        for (const auto& [id, value] : m_model)
        {
            EXPECT_EQ(m_index.Find(id), value) << id;
        }
        ExpectLoadWithinBounds();
    }

    /// At most 3/4 full, and more than 1/4 full once it has grown.
    void ExpectLoadWithinBounds() const
    {
        const std::size_t size = m_index.Size();
        const std::size_t capacity = m_index.Capacity();
        ASSERT_EQ(size, m_model.size());
        EXPECT_LE(size * 4, capacity * 3) << capacity;
        EXPECT_TRUE(capacity <= 16 || size * 4 > capacity) << size << ' ' << capacity;
    }

    CIdIndex<int> m_index;
    std::unordered_map<std::uint64_t, int*> m_model;
};
} // namespace

TEST_F(IdIndexTest, BehavesAsAHashMapThroughGrowthChurnAndShrinking)
{
    std::mt19937_64 random(7);
    // Few enough ids that they come back often, some of them in runs across the end of the array; 0 and the largest
    // id are ids like any other, and so are small ones such as a level made by hand may hold.
    std::vector<std::uint64_t> ids = IdsHomedAtTheEnd(100);
    ids.push_back(0);
    ids.push_back(UINT64_MAX);
    for (std::uint64_t id = 1; id <= 64; ++id)
    {
        ids.push_back(id);
        ids.push_back(id << 40);
    }
    while (ids.size() < 3000)
    {
        ids.push_back(random() >> 1);
    }
    std::vector<int> values(8);

    // Mostly inserts, then inserts and erases alike about one size, then mostly erases, down to nothing.
    constexpr int kSteps = 60000;
    for (int step = 0; step < kSteps; ++step)
    {
        const std::uint64_t id = ids[random() % ids.size()];
        const int inserts = step < kSteps / 3 ? 3 : step < 2 * kSteps / 3 ? 2 : 1;
        ASSERT_EQ(m_index.Find(id), m_model.contains(id) ? m_model[id] : nullptr) << id;
        if (static_cast<int>(random() % 4) < inserts)
        {
            int* value = &values[random() % values.size()];
            const auto [entered, isNew] = m_index.TryEmplace(id, value);
            const auto [modelled, isNewInModel] = m_model.try_emplace(id, value);
            ASSERT_EQ(isNew, isNewInModel) << id;
            ASSERT_EQ(entered, modelled->second) << id;
            // The caller may put another pointer under an id it has found entered.
            entered = modelled->second = &values[random() % values.size()];
        }
        else
        {
            ASSERT_EQ(m_index.Erase(id), m_model.erase(id) == 1) << id;
        }
        ExpectLoadWithinBounds();
        if (step % 1000 == 0)
        {
            ExpectSameAsModel();
        }
    }

    for (const std::uint64_t id : ids)
    {
        EXPECT_EQ(m_index.Erase(id), m_model.erase(id) == 1) << id;
    }
    ExpectSameAsModel();
    EXPECT_EQ(m_index.Capacity(), 16U);
}
