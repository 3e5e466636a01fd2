/*
 * Checks that a profile record sums up the times it is given, and that a profiler scope adds its
 * own time to its record when it ends.
 */
#include <Tarvel/Profiler.h>

#include <gtest/gtest.h>

#include <limits>

namespace
{
void Measure(CProfileData& record)
{
    const CSimpleProfiler scope("Measured", &record);
}
} // namespace

TEST(ProfilerTest, KeepsTheFiguresOfEachRecordUntilClear)
{
    CProfileData record;
    EXPECT_FALSE(record.name);
    // Starting from the largest value lets the first time become the shortest.
    EXPECT_EQ(record.shortest, std::numeric_limits<std::uint64_t>::max());
    record.Add(150);
    record.Add(50);
    EXPECT_EQ(record.total, 200U);
    EXPECT_EQ(record.shortest, 50U);
    EXPECT_EQ(record.longest, 150U);
    EXPECT_EQ(record.count, 2U);

    // Clear is given no record and still resets this one.
    CSimpleProfiler::Clear();
    EXPECT_EQ(record.total, 0U);
    EXPECT_EQ(record.count, 0U);
    record.Add(80);
    EXPECT_EQ(record.shortest, 80U);
    EXPECT_EQ(record.longest, 80U);
}

TEST(ProfilerTest, AScopeMeasuresItselfIntoItsRecord)
{
    CProfileData record;
    Measure(record);
    Measure(record);
    EXPECT_STREQ(record.name, "Measured");
    EXPECT_EQ(record.count, 2U);
    // Real times differ from run to run, so only their order is checked.
    EXPECT_LE(record.shortest, record.longest);
    EXPECT_LE(record.longest, record.total);
}
