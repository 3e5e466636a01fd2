#include "support/WorldTest.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

namespace
{
struct SProjection
{
    const char* name;

    /// The layer list's attributes; null writes no list at all.
    const char* attributes;
    bool invertible;
};

constexpr SProjection kProjections[] = {
    {"the sample's", "mXGridIsoCoefs='32,-32,0' mYGridIsoCoefs='16,16,-32'", true},
    {"x.x of 0", "mXGridIsoCoefs='0,32,0' mYGridIsoCoefs='16,0,-32'", true},
    {"y.y of 0 as well", "mXGridIsoCoefs='0,-8,3' mYGridIsoCoefs='0.5,0,1'", true},
    {"missing", nullptr, false},
    {"saved as zeros", "mXGridIsoCoefs='0,0,0' mYGridIsoCoefs='0,0,0'", false},
    {"singular", "mXGridIsoCoefs='32,-32,4' mYGridIsoCoefs='-16,16,8'", false},
    {"singular without x", "mXGridIsoCoefs='0,32,0' mYGridIsoCoefs='0,16,-32'", false},
    {"not finite", "mXGridIsoCoefs='nan,32,0' mYGridIsoCoefs='16,inf,-32'", false},
};

/// Dyadic, so that every projection above takes them to the screen and back without rounding.
constexpr glm::vec3 kPositions[] = {{3, -1, 2}, {0.25f, 7.5f, -1}, {-1000, 250, 0}, {0, 0, 0}};
constexpr float kScales[] = {1.0f, 0.5f};

/// Enough digits to read back the same floats.
std::string ToExactText(const glm::vec3& vector)
{
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.9g,%.9g,%.9g", vector.x, vector.y, vector.z);
    return text.data();
}

bool IsFinite(const glm::vec2& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

/// The inverse in single precision, in the order of operations that levels have been placed with.
glm::vec3 SolveInOrder(const glm::vec3& cx, const glm::vec3& cy, const glm::vec2& point, float z, float scale)
{
    const glm::vec2 q = point / scale;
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
        std::filesystem::remove_all(m_sandbox.GetPath("world"));
        if (attributes)
        {
            m_sandbox.Write("world/level0/layer_list.xml", std::string("<CWorld ") + attributes + "/>");
        }
        Load();
    }
};
} // namespace

TEST_F(ProjectionTest, AnInvertibleProjectionIsUndoneAndAnyOtherGivesTheOriginAtThatHeight)
{
    EXPECT_EQ(World().IsoToThreeD({100, -50}, 3.0f, 1.0f), glm::vec3(0, 0, 3)) << "before a load";
    for (const SProjection& projection : kProjections)
    {
        SCOPED_TRACE(projection.name);
        LoadProjection(projection.attributes);
        ExpectReports(projection.invertible ? std::vector<std::string>{}
                                            : std::vector<std::string>{"level level0 (mXGridIsoCoefs"});
        EXPECT_EQ(World().IsProjectionInvertible(), projection.invertible);
        for (const glm::vec3& position : kPositions)
        {
            for (const float scale : kScales)
            {
                const glm::vec2 point = World().ThreeDToIso(position, scale);
                ASSERT_TRUE(IsFinite(point)) << testing::PrintToString(position);
                const glm::vec3 expected = projection.invertible ? position : glm::vec3(0, 0, position.z);
                EXPECT_EQ(World().IsoToThreeD(point, position.z, scale), expected)
                    << testing::PrintToString(position) << " at scale " << scale;
            }
        }
        EXPECT_EQ(World().IsoToThreeD({NAN, 0}, 1.0f, 1.0f), glm::vec3(0, 0, 1));
        EXPECT_EQ(World().IsoToThreeD({1, 1}, 1.0f, 0.0f), glm::vec3(0, 0, 1));
        EXPECT_EQ(World().IsoToThreeD({1, 1}, NAN, 1.0f), glm::vec3(0));
    }
    ExpectReports({});
}

TEST_F(ProjectionTest, WhereXxIsNotZeroTheInverseIsWhatItHasAlwaysBeen)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coefficient(-64.0f, 64.0f);
    std::uniform_real_distribution<float> coordinate(-5000.0f, 5000.0f);
    int compared = 0;
    for (int level = 0; level < 20; ++level)
    {
        const glm::vec3 cx(coefficient(random), coefficient(random), coefficient(random));
        const glm::vec3 cy(coefficient(random), coefficient(random), coefficient(random));
        const std::string attributes =
            "mXGridIsoCoefs='" + ToExactText(cx) + "' mYGridIsoCoefs='" + ToExactText(cy) + "'";
        LoadProjection(attributes.c_str());
        ASSERT_TRUE(World().IsProjectionInvertible()) << attributes;
        for (int i = 0; i < 50; ++i)
        {
            const glm::vec2 point(coordinate(random), coordinate(random));
            const float z = coordinate(random) / 100.0f;
            const glm::vec3 before = SolveInOrder(cx, cy, point, z, 1.0f);
            ASSERT_EQ(World().IsoToThreeD(point, z, 1.0f), before) << attributes;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 1000);
}
