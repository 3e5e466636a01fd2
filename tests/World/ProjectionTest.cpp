/*
 * Checks the projection between world positions and screen points, above all its inverse at a
 * given height. LoadProjection writes the coefficients into a layer list and loads the level; the
 * tests then take points through ThreeDToIso and IsoToThreeD and compare. A table pins which
 * projections are accepted and what the others report, hand-picked and random ones bound the
 * rounding error, and SolveInOrder is the reference where results must match to the last bit. Each
 * load replaces the level before it, so the tests can go through many projections in one run.
 */
#include "support/WorldTest.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>

namespace
{
struct SProjection
{
    const char* name;

    /// The layer list's attributes; null writes no list at all.
    const char* attributes;

    /// What its load reports, if anything; a projection that reports is taken as one that can't be undone.
    const char* report;
};

// What decides is the determinant x.x * y.y - x.y * y.x; the height's coefficients play no part in
// it. The sample's is 32 * 16 + 32 * 16 = 1024, and "x.x of 0" still has 0 - 32 * 16 = -512, while
// "singular" comes to 512 - 512 = 0.
constexpr SProjection kProjections[] = {
    {"the sample's", "mXGridIsoCoefs='32,-32,0' mYGridIsoCoefs='16,16,-32'", nullptr},
    {"x.x of 0", "mXGridIsoCoefs='0,32,0' mYGridIsoCoefs='16,0,-32'", nullptr},
    {"y.y of 0 as well", "mXGridIsoCoefs='0,-8,3' mYGridIsoCoefs='0.5,0,1'", nullptr},
    {"no layer list", nullptr, "has no layer list"},
    {"saved as zeros", "mXGridIsoCoefs='0,0,0' mYGridIsoCoefs='0,0,0'", "can't be undone"},
    {"singular", "mXGridIsoCoefs='32,-32,4' mYGridIsoCoefs='-16,16,8'", "can't be undone"},
    {"singular without x", "mXGridIsoCoefs='0,32,0' mYGridIsoCoefs='0,16,-32'", "can't be undone"},
    {"not finite first", "mXGridIsoCoefs='nan,32,0' mYGridIsoCoefs='16,0,-32'", "can't be undone"},
    {"not finite second", "mXGridIsoCoefs='32,-32,0' mYGridIsoCoefs='16,inf,-32'", "not a finite number"},
    {"not finite third", "mXGridIsoCoefs='32,-32,nan' mYGridIsoCoefs='16,16,-32'", "not a finite number"},
    {"denormal", "mXGridIsoCoefs='1e-45,-1e-45,0' mYGridIsoCoefs='1e-45,1e-45,-1e-45'", "less than a pixel"},
    {"too large", "mXGridIsoCoefs='3e38,-32,0' mYGridIsoCoefs='16,16,-32'", "more than a million pixels"},
    // The sample's scaled by powers of two to either side of the bounds, a thousandth and a million pixels a unit.
    {"sample / 2^16",
     "mXGridIsoCoefs='4.8828125e-4,-4.8828125e-4,0' mYGridIsoCoefs='2.44140625e-4,2.44140625e-4,-4.8828125e-4'",
     "less than a pixel"},
    {"sample / 2^14",
     "mXGridIsoCoefs='1.953125e-3,-1.953125e-3,0' mYGridIsoCoefs='9.765625e-4,9.765625e-4,-1.953125e-3'", nullptr},
    {"sample * 2^14", "mXGridIsoCoefs='524288,-524288,0' mYGridIsoCoefs='262144,262144,-524288'", nullptr},
    {"sample * 2^18", "mXGridIsoCoefs='8388608,-8388608,0' mYGridIsoCoefs='4194304,4194304,-8388608'",
     "more than a million pixels"},
};

/// Dyadic, so that every projection above takes them to the screen and back without rounding.
constexpr glm::vec3 kPositions[] = {{3, -1, 2}, {0.25f, 7.5f, -1}, {-1000, 250, 0}, {0, 0, 0}};
// Powers of two, since scaling by them changes only a float's exponent and keeps the round trip
// exact.
constexpr float kScales[] = {1.0f, 0.5f};

/// Enough digits to read back the same floats.
std::string ToExactText(const glm::vec3& vector)
{
    // A float takes at most 15 characters here, as in -1.17549435e-38, so three with two commas
    // and the terminator need 48.
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.9g,%.9g,%.9g", vector.x, vector.y, vector.z);
    return text.data();
}

// Both the level's XML and the failure messages use this text, so a random projection that fails
// can be loaded again from what was printed.
std::string ToAttributes(const glm::vec3& cx, const glm::vec3& cy)
{
    return "mXGridIsoCoefs='" + ToExactText(cx) + "' mYGridIsoCoefs='" + ToExactText(cy) + "'";
}

bool IsFinite(const glm::vec2& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

/// The inverse in single precision, in the order of operations that levels have been placed with.
glm::vec3 SolveInOrder(const glm::vec3& cx, const glm::vec3& cy, const glm::vec2& point, float z, float scale)
{
    const glm::vec2 q = point / scale;
    // Puts x = (q.x - cx.y * y - cx.z * z) / cx.x into the equation for q.y and solves for y. With
    // the sample's coefficients and z = 2, the point (128, -32) gives (-32 - 64 + 0 + 64) / (16 +
    // 16) = -1, and the next line (128 - 32) / 32 = 3. Both divide by cx.x, which must not be 0.
    // Regrouping the terms would change the rounding, and the exact comparisons would fail.
    const float y = (q.y - cy.x * q.x / cx.x + cy.x * cx.z * z / cx.x - cy.z * z) / (cy.y - cy.x * cx.y / cx.x);
    const float x = (q.x - cx.y * y - cx.z * z) / cx.x;
    return {x, y, z};
}

class ProjectionTest : public CWorldTest
{
protected:
    void LoadProjection(const char* attributes) const
    {
        UnloadLevel();
        // Otherwise a row without a layer list would find the one that the row before it wrote.
        std::filesystem::remove_all(m_sandbox.GetPath("world"));
        if (attributes)
        {
            m_sandbox.Write("world/level0/layer_list.xml", std::string("<CWorld ") + attributes + "/>");
        }
        Load();
    }

    void LoadProjection(const glm::vec3& cx, const glm::vec3& cy) const
    {
        LoadProjection(ToAttributes(cx, cy).c_str());
    }
};
} // namespace

TEST_F(ProjectionTest, AnInvertibleProjectionIsUndoneAndAnyOtherIsReportedOnceAndGivesTheOriginAtThatHeight)
{
    EXPECT_EQ(World().IsoToThreeD({100, -50}, 3.0f, 1.0f), glm::vec3(0, 0, 3)) << "before a load";
    for (const SProjection& projection : kProjections)
    {
        SCOPED_TRACE(projection.name);
        LoadProjection(projection.attributes);
        ExpectReports(projection.report ? std::vector<std::string>{projection.report} : std::vector<std::string>{});
        const bool invertible = projection.report == nullptr;
        EXPECT_EQ(World().IsProjectionInvertible(), invertible);
        for (const glm::vec3& position : kPositions)
        {
            for (const float scale : kScales)
            {
                const glm::vec2 point = World().ThreeDToIso(position, scale);
                // Has to hold for refused projections as well: 3e38 times the -1000 among the
                // positions overflows a float, so such coefficients can't be used as they were
                // written.
                ASSERT_TRUE(IsFinite(point)) << testing::PrintToString(position);
                const glm::vec3 expected = invertible ? position : glm::vec3(0, 0, position.z);
                EXPECT_EQ(World().IsoToThreeD(point, position.z, scale), expected)
                    << testing::PrintToString(position) << " at scale " << scale;
            }
        }
        // Input that has no answer gives the origin at the height asked for, even where the
        // projection is invertible. A height that is itself not a number becomes 0.
        EXPECT_EQ(World().IsoToThreeD({NAN, 0}, 1.0f, 1.0f), glm::vec3(0, 0, 1));
        EXPECT_EQ(World().IsoToThreeD({1, 1}, 1.0f, 0.0f), glm::vec3(0, 0, 1));
        EXPECT_EQ(World().IsoToThreeD({1, 1}, NAN, 1.0f), glm::vec3(0));
    }
    // The reports of each load were checked in the loop, so this shows that none of the queries
    // added another.
    ExpectReports({});
}

// Dividing by x.x first would lose digits here. In the second projection, 16 * 32 / 1e-6 is about
// 5e8, beside which the y.y of 0.001 vanishes in a float, and the last division by 1e-6 would
// magnify what rounding error is left in y.
TEST_F(ProjectionTest, ProjectionsWhoseXxIsSmallAreUndoneToTheLastDigits)
{
    // X.x as small beside the other coefficients as the cosine of a right angle in floats, or smaller than Y.x.
    const std::pair<glm::vec3, glm::vec3> projections[] = {
        {{-4.37113883e-08f, 32, 0}, {16, 0, -32}},
        {{1e-6f, 32, 0}, {16, 0.001f, -32}},
        {{16, -32, 0}, {32, 16, -32}},
    };
    constexpr glm::vec3 kPoints[] = {{5, 3, 1}, {-1000.3f, 250.7f, 0}, {0.1f, -7.9f, -2}, {1e4f, 1e-3f, 40}};
    for (const auto& [cx, cy] : projections)
    {
        LoadProjection(cx, cy);
        for (const glm::vec3& point : kPoints)
        {
            SCOPED_TRACE(ToAttributes(cx, cy) + " at " + testing::PrintToString(point));
            const glm::vec3 back = World().IsoToThreeD(World().ThreeDToIso(point, 1.0f), point.z, 1.0f);
            // Relative to the larger coordinate, but never below 1e-6: about 0.001 for the point
            // at -1000.3, and 0.01 for the one at 1e4.
            const float tolerance = 1e-6f * std::max({1.0f, std::abs(point.x), std::abs(point.y)});
            EXPECT_NEAR(back.x, point.x, tolerance);
            EXPECT_NEAR(back.y, point.y, tolerance);
            // The height is passed in and not solved for, so it has to come back unchanged.
            EXPECT_EQ(back.z, point.z);
        }
    }
    ExpectReports({});
}

TEST_F(ProjectionTest, AnyInvertibleProjectionIsUndoneAsAccuratelyAsItsConditionAllows)
{
    // A fixed seed, so that a failure comes back at every run.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coefficient(-64.0f, 64.0f);
    std::uniform_real_distribution<float> exponent(-12.0f, 0.0f);
    std::uniform_real_distribution<float> coordinate(-5000.0f, 5000.0f);
    // Half an epsilon, 2^-24 or about 6e-8, is the largest relative error of rounding to the
    // nearest float.
    constexpr long double kUlp = std::numeric_limits<float>::epsilon() / 2;
    // Single precision is a few units of the last place from the exact solution, scaled by how far the determinant's
    // products cancel; double precision is within one.
    constexpr long double kUlps = 16;
    for (int level = 0; level < 60; ++level)
    {
        glm::vec3 cx(coefficient(random), coefficient(random), coefficient(random));
        const glm::vec3 cy(coefficient(random), coefficient(random), coefficient(random));
        // Every other level shrinks x.x by up to twelve powers of ten, so that both small and
        // ordinary values of it are met.
        cx.x *= level % 2 == 0 ? std::pow(10.0f, exponent(random)) : 1.0f;
        LoadProjection(cx, cy);
        const long double a = cx.x, b = cx.y, c = cy.x, d = cy.y;
        const long double determinant = a * d - b * c;
        // 1 when the two products add up, and larger the more they cancel: with a = 3, b = 2, c =
        // 4 and d = 3 it is (9 + 8) / 1 = 17.
        const long double condition = (std::abs(a * d) + std::abs(b * c)) / std::abs(determinant);
        for (int i = 0; i < 20; ++i)
        {
            const glm::vec2 point(coordinate(random), coordinate(random));
            const glm::vec3 result = World().IsoToThreeD(point, 0.0f, 1.0f);
            // Cramer's rule in the wider type. The query is at height 0 and scale 1, so the third
            // coefficients drop out.
            const long double x = (point.x * d - point.y * b) / determinant;
            const long double y = (point.y * a - point.x * c) / determinant;
            // With a condition of 1 and coordinates that add up to 5000, this allows 16 * 6e-8 *
            // 5000, or about 0.005.
            const long double bound = kUlps * kUlp * condition * (std::abs(x) + std::abs(y));
            ASSERT_LE(std::max(std::abs(result.x - x), std::abs(result.y - y)), bound)
                << ToAttributes(cx, cy) << " at " << testing::PrintToString(point);
        }
    }
    ExpectReports({});
}

TEST_F(ProjectionTest, WhereXxIsTheLargestTheInverseIsWhatItHasAlwaysBeen)
{
    const glm::vec3 sample[] = {{32, -32, 0}, {16, 16, -32}};
    LoadProjection(sample[0], sample[1]);
    // The steps are not dyadic, so the sums and quotients do round, and a different order of
    // operations would show.
    for (float x = -2000.0f; x <= 2000.0f; x += 33.3f)
    {
        for (float y = -1500.0f; y <= 1500.0f; y += 27.1f)
        {
            for (const float z : {-1.5f, 0.0f, 0.3f, 7.0f, 500.0f})
            {
                ASSERT_EQ(World().IsoToThreeD({x, y}, z, 1.0f), SolveInOrder(sample[0], sample[1], {x, y}, z, 1.0f))
                    << x << ", " << y << " at " << z;
            }
        }
    }

    std::mt19937 random(7);
    std::uniform_real_distribution<float> coefficient(-64.0f, 64.0f);
    std::uniform_real_distribution<float> coordinate(-5000.0f, 5000.0f);
    for (int level = 0; level < 20; ++level)
    {
        glm::vec3 cx(coefficient(random), coefficient(random), coefficient(random));
        const glm::vec3 cy(coefficient(random), coefficient(random), coefficient(random));
        // Raises x.x to the largest of the three magnitudes and keeps its sign: -5 beside 40 and
        // 12 becomes -40. A tie must therefore still be solved through x.x, as it must for the
        // sample with its 32 and -32.
        cx.x = std::copysign(std::max({std::abs(cx.x), std::abs(cx.y), std::abs(cy.x)}), cx.x);
        LoadProjection(cx, cy);
        // A refused projection would give the origin for each point, so this failure is told apart
        // from a difference in rounding.
        ASSERT_TRUE(World().IsProjectionInvertible()) << ToAttributes(cx, cy);
        for (int i = 0; i < 50; ++i)
        {
            const glm::vec2 point(coordinate(random), coordinate(random));
            const float z = coordinate(random) / 100.0f;
            ASSERT_EQ(World().IsoToThreeD(point, z, 1.0f), SolveInOrder(cx, cy, point, z, 1.0f))
                << ToAttributes(cx, cy);
        }
    }
}
