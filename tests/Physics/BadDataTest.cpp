/*
 * Loads bodies and shapes with values outside what Box2D accepts and checks that each is reported
 * and replaced or left out while the simulation goes on. The first test runs a table of bad level
 * data in one world, and the others spoil transforms, velocities and densities from code while the
 * world runs. PolygonXml and the BodyEntityXml and BoxXml helpers turn values into level data, and
 * ExpectReports compares the messages gathered since its last call.
 */
#include "Physics/PhysicsTest.h"

#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr char kDynamic[] = "m_bodyType='2'";

std::string PolygonXml(const std::vector<glm::vec2>& points)
{
    std::string vertices;
    for (const glm::vec2& point : points)
    {
        // std::to_string writes six decimals, so the corners reach the loader rounded to a
        // millionth.
        vertices += "<SPolygonVertex m_pos='" + std::to_string(point.x) + "," + std::to_string(point.y) + "'/>";
    }
    return "<CCollisionPolygon2D><m_vertices>" + vertices + "</m_vertices></CCollisionPolygon2D>";
}

std::vector<glm::vec2> RegularPolygon(int corners)
{
    std::vector<glm::vec2> points;
    for (int i = 0; i < corners; ++i)
    {
        // The corners lie evenly on the unit circle, counter-clockwise from (1, 0); with ten of
        // them they are 36 degrees apart.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
        points.emplace_back(std::cos(angle), std::sin(angle));
    }
    return points;
}

int CountFixtures(const b2Body& body)
{
    int count = 0;
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
    {
        ++count;
    }
    return count;
}

using BadDataTest = CPhysicsTest;
} // namespace

// Debian's Box2D, built with its assertions on, aborts the process on each of these values.
TEST_F(BadDataTest, ValuesThatBox2DWouldRefuseAreReportedAndLeftOut)
{
    struct SCase
    {
        std::string body;
        std::string shapes;
        // Expected messages of this row; the test joins them over the rows, so their order counts.
        std::vector<std::string> reports;
        int fixtures;
        // A dynamic body is expected to have mass 1 even where no fixture came about, and a static
        // one 0.
        float mass;
    };
    // Some near misses are deliberate. Three points on a line are reported, but two points give
    // neither a fixture nor a report, and a repeated corner among five does not spoil the polygon.
    // A box with one side of zero still gets its fixture. The last two rows turn the fixture mass
    // off: a mass of 2 wins over the density of 3, and one that is NaN falls back to 1.
    const SCase cases[] = {
        {kDynamic, PolygonXml(RegularPolygon(10)), {}, 1, 1},
        {kDynamic,
         PolygonXml({{0, 0}, {1, 0}, {2, 0}}),
         {"Invalid geometry in a CCollisionPolygon2D of entity 2"},
         0,
         1},
        {kDynamic, PolygonXml({{1, 1}, {1, 1}, {1, 1}, {1, 1}}), {"Invalid geometry in a CCollisionPolygon2D"}, 0, 1},
        {kDynamic, PolygonXml({{0, 0}, {1, 0}}), {}, 0, 1},
        {kDynamic, PolygonXml({{0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 1}}), {}, 1, 1},
        {kDynamic, BoxXml("0,0", "m_density='1'"), {"Invalid geometry in a CCollisionBox2D"}, 0, 1},
        {kDynamic, BoxXml("0,1"), {}, 1, 1},
        {kDynamic, BoxXml("1,1", "m_angle='nan'"), {"Invalid geometry in a CCollisionBox2D"}, 0, 1},
        {kDynamic,
         "<CCollisionCircle2D m_radius='inf' m_density='1'/>",
         {"Invalid geometry in a CCollisionCircle2D"},
         0,
         1},
        {kDynamic, "<CCollisionCircle2D m_radius='-1'/>", {"Invalid geometry in a CCollisionCircle2D"}, 0, 1},
        {kDynamic, BoxXml("1,1", "m_density='-2'"), {"Invalid density: -2"}, 1, 1},
        {kDynamic,
         BoxXml("1,1", "m_density='nan' m_friction='-1' m_restitution='inf'"),
         {"Invalid density: nan", "Invalid friction: -1", "Invalid restitution: inf"},
         1,
         1},
        {"m_bodyType='3'", BoxXml("1,1", "m_density='1'"), {"Invalid body type: 3"}, 1, 0},
        {"m_bodyType='-1'", BoxXml("1,1", "m_density='1'"), {"Invalid body type: -1"}, 1, 0},
        {"m_bodyType='2' m_useFixtureMass='0' m_mass='nan'",
         BoxXml("1,1", "m_density='3'"),
         {"Invalid mass: nan"},
         1,
         1},
        {"m_bodyType='2' m_useFixtureMass='0' m_mass='2'", BoxXml("1,1", "m_density='3'"), {}, 1, 2},
    };
    std::string entities;
    std::vector<std::string> reports;
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row)
    {
        const SCase& each = cases[row];
        // Entity ids are the row plus one, which is why the report of the second row names entity
        // 2. Bodies stand 5 apart so that they do not touch and disturb each other.
        entities += BodyEntityXml(row + 1, std::to_string(5 * row) + ",0,0", each.body, each.shapes);
        reports.insert(reports.end(), each.reports.begin(), each.reports.end());
    }
    LoadEntities(entities);
    // Runs the accepted values through the solver too, since a bad one may show itself only in a
    // step.
    Step(3);

    ExpectReports(reports);
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row)
    {
        SCOPED_TRACE(row);
        const b2Body& body = *GetBox2DBody(row + 1);
        EXPECT_EQ(CountFixtures(body), cases[row].fixtures);
        EXPECT_EQ(body.GetMass(), cases[row].mass);
    }
    const auto& decagon = *GetBox2DBody(1)->GetFixtureList()->GetShape();
    // Ten corners went in and eight are left, the most a Box2D polygon holds by default.
    EXPECT_EQ(static_cast<const b2PolygonShape&>(decagon).m_count, 8);
    // Entity 13 is the row with body type 3: an unknown type becomes static, which also explains
    // its mass of 0.
    EXPECT_EQ(GetBody(13).GetBodyType(), EBodyType2D::Static);
}

TEST_F(BadDataTest, ATransformOrADensityThatGameCodeSpoilsIsReportedAndNeutral)
{
    LoadEntities(BodyEntityXml(1, "0,0,0", kDynamic, BoxXml("0,0")) + BodyEntityXml(2, "5,0,0", kDynamic, ""));
    Find(1)->SetAngle(std::nanf(""));
    Find(2)->SetPos({std::numeric_limits<float>::infinity(), 1, 0});
    Step();
    ExpectReports({"Invalid angle of a body: nan", "Invalid position of a body: inf, 1"});
    // The angle is put right on the entity as well, not just on the body.
    EXPECT_EQ(Find(1)->GetAngle(), 0.0f);
    // One bad coordinate discards the whole position: the y of 1 is dropped too, and the body goes
    // to the origin rather than back to (5, 0).
    EXPECT_EQ(GetPos(2), glm::vec2(0, 0));

    // The density of 1 is fine by itself, but this box has no size, so the shape cannot use it and
    // the mass stays 1.
    GetBody(1).GetCollisionShapes()[0]->SetDensity(1);
    ExpectReports({"Invalid density for a shape of this size and place: 1"});
    EXPECT_EQ(GetBox2DBody(1)->GetMass(), 1.0f);

    Find(2)->SetPos({0, std::nanf(""), 0});
    Step();
    ExpectReports({"Invalid position of a body: 0, nan"});
    EXPECT_EQ(GetPos(2), glm::vec2(0, 0));
}

TEST_F(BadDataTest, AValueThatComesBackInEveryStepIsReportedOnceForEachBodyUntilItChanges)
{
    LoadEntities(BodyEntityXml(1, "0,0,0", kDynamic, BoxXml("1,1")) + BodyEntityXml(2, "5,0,0", kDynamic, ""));
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    // Sets the same bad values anew before each step, as game code with a lasting fault would.
    // Body 2 and the velocity get the same values in every call; only the position of body 1 is
    // the caller's.
    const auto spoil = [&](int steps, glm::vec3 position) {
        for (int step = 0; step < steps; ++step)
        {
            Find(1)->SetPos(position);
            Find(2)->SetPos({nan, 2, 0});
            GetBody(1).SetLinearVelocity({nan, 1});
            Step();
        }
    };
    // A hundred steps with three bad values each give three reports, not three hundred.
    spoil(100, {nan, 0, 0});
    ExpectReports(
        {"Invalid velocity: nan, 1", "Invalid position of a body: nan, 0", "Invalid position of a body: nan, 2"});
    EXPECT_EQ(GetPos(1), glm::vec2(0, 0));

    // Going from NaN to infinity is a change, so body 1 is reported again; the velocity and body 2
    // have not changed and stay silent.
    spoil(3, {inf, 0, 0});
    ExpectReports({"Invalid position of a body: inf, 0"});
    spoil(3, {3, 0, 0});
    ExpectReports({});
    EXPECT_EQ(GetPos(1), glm::vec2(3, 0));
    // This infinity was reported before, but the valid position in between ended that, so it
    // counts as new.
    spoil(3, {inf, 0, 0});
    ExpectReports({"Invalid position of a body: inf, 0"});
}
