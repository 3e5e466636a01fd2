/*
 * Decides which numbers, masses and polygons may reach Box2D, and replaces or refuses the others.
 * The value checks return a neutral value and report the bad one, with an optional memory that
 * keeps a repeated value from being reported again. Mass checks test what Box2D will later divide
 * by. Polygon checks weld close points, build a hull in double precision and demand clear area and
 * convexity before Box2D sees any corner.
 */
#include "Physics/Checks.h"

#include <Tarvel/Assert.h>

#include <box2d/b2_world.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
/// What single precision still tells apart with room to spare, relative to the operands.
constexpr double kPrecision = 1e-6;

/// Box2D merges polygon points that lie closer than this.
constexpr double kWeldDistance = 0.5 * b2_linearSlop;

// Positive when b lies counter-clockwise from a: (1, 0) and (0, 1) give 1, and swapped they give
// -1.
double Cross(const glm::dvec2& a, const glm::dvec2& b)
{
    return a.x * b.y - a.y * b.x;
}

// Divided by both lengths, the cross product is the sine of the angle, so the turn must exceed the
// same small angle at any scale. Points in line or coinciding with `from` fail.
bool TurnsLeft(const glm::dvec2& from, const glm::dvec2& a, const glm::dvec2& b)
{
    return Cross(a - from, b - from) > kPrecision * glm::distance(from, a) * glm::distance(from, b);
}

// Adds up a fan of triangles around corner 0: a counter-clockwise unit square gives 1 + 1, halved
// to 1. Fewer than three corners give 0 and clockwise ones a negative area, so both fail. The
// limit lies just above b2_epsilon, the area that Box2D itself insists on, to leave room for its
// rounding.
bool HasArea(std::span<const b2Vec2> corners)
{
    const auto corner = [&](std::size_t i) { return glm::dvec2(corners[i].x, corners[i].y); };
    double doubleArea = 0.0;
    for (std::size_t i = 2; i < corners.size(); ++i)
    {
        doubleArea += Cross(corner(i - 1) - corner(0), corner(i) - corner(0));
    }
    return 0.5 * doubleArea > 1.01 * b2_epsilon;
}

/// Counter-clockwise, without the points that lie on an edge (Andrew's monotone chain).
std::vector<glm::dvec2> ComputeHull(std::vector<glm::dvec2> points)
{
    std::ranges::sort(points, {}, [](const glm::dvec2& point) { return std::pair(point.x, point.y); });
    std::vector<glm::dvec2> hull;
    // The first half walks left to right along the bottom, the second back along the top. A unit
    // square comes out as (0, 0), (1, 0), (1, 1), (0, 1).
    for (int half = 0; half < 2 && !points.empty(); ++half)
    {
        const std::size_t start = hull.size();
        for (const glm::dvec2& point : points)
        {
            // Counting from `start` keeps the second half from removing corners of the first.
            while (hull.size() >= start + 2 && !TurnsLeft(hull[hull.size() - 2], hull.back(), point))
            {
                hull.pop_back();
            }
            hull.push_back(point);
        }
        // The last point of a half is the first of the next, so it would appear twice. A single
        // point thus leaves an empty hull.
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

/// Box2D wraps the points again in single precision, and must find the same order from every corner.
bool IsClearlyConvex(const std::vector<glm::dvec2>& hull)
{
    const std::size_t count = hull.size();
    for (std::size_t from = 0; from < count; ++from)
    {
        // Every corner off the edge from `from` to its successor must lie to its left. With four
        // corners and from = 3, the edge runs from 3 to 0 and the indices 5 and 6 wrap to 1 and 2.
        for (std::size_t other = from + 2; other < from + count; ++other)
        {
            if (!TurnsLeft(hull[from], hull[(from + 1) % count], hull[other % count]))
            {
                return false;
            }
        }
    }
    return true;
}
} // namespace

bool IsUsable(float value)
{
    // Written so that NaN, for which every comparison is false, is unusable like the infinities.
    return std::abs(value) <= kMaxPhysicsValue;
}

bool IsUsable(const glm::vec2& value)
{
    return IsUsable(value.x) && IsUsable(value.y);
}

bool CReportedValues::IsNews(const char* what, const glm::vec2& value)
{
    // Bits are compared because NaN never equals itself and would be news each time.
    const auto bits = std::bit_cast<std::array<std::uint32_t, 2>>(value);
    const auto found = std::ranges::find(m_values, std::string_view(what), &SValue::what);
    if (found == m_values.end())
    {
        // Only a view of the name is kept, so the text must outlive this entry, as a string
        // literal does.
        m_values.push_back({what, bits});
        return true;
    }
    return std::exchange(found->bits, bits) != bits;
}

void CReportedValues::Forget(const char* what)
{
    std::erase_if(m_values, [what](const SValue& value) { return value.what == what; });
}

namespace
{
bool IsNews(bool usable, const char* what, const glm::vec2& value, ReportedValues* reported)
{
    // Without a memory, every unusable value is reported.
    if (!reported)
    {
        return !usable;
    }
    // A usable value clears the entry, so the next bad one is reported even if it equals the last.
    // No memory is allocated for it.
    if (usable)
    {
        if (*reported)
        {
            (*reported)->Forget(what);
        }
        return false;
    }
    if (!*reported)
    {
        *reported = std::make_unique<CReportedValues>();
    }
    return (*reported)->IsNews(what, value);
}
} // namespace

float UsableOrZero(float value, const char* what, ReportedValues* reported)
{
    const bool usable = IsUsable(value);
    if (IsNews(usable, what, glm::vec2(value, 0.0f), reported))
    {
        TARVEL_FAIL("Invalid %s: %g", what, value);
    }
    return usable ? value : 0.0f;
}

glm::vec2 UsableOrZero(const glm::vec2& value, const char* what, ReportedValues* reported)
{
    // One bad component discards both: (NaN, 5) becomes (0, 0).
    const bool usable = IsUsable(value);
    if (IsNews(usable, what, value, reported))
    {
        TARVEL_FAIL("Invalid %s: %g, %g", what, value.x, value.y);
    }
    return usable ? value : glm::vec2(0.0f);
}

float NonNegativeOrZero(float value, const char* what, ReportedValues* reported)
{
    const bool usable = value >= 0.0f && IsUsable(value);
    if (IsNews(usable, what, glm::vec2(value, 0.0f), reported))
    {
        TARVEL_FAIL("Invalid %s: %g", what, value);
    }
    return usable ? value : 0.0f;
}

bool CheckUnlocked(const b2World& world, const char* action)
{
    return TARVEL_CHECK(!world.IsLocked(), "Can't %s during the physics step", action);
}

std::optional<b2MassData> ComputeMass(const b2Shape& shape, float density)
{
    // Box2D asserts that a polygon has area when it computes the mass, so that is tested
    // beforehand.
    if (shape.GetType() == b2Shape::e_polygon)
    {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        if (!HasArea(std::span(polygon.m_vertices, static_cast<std::size_t>(polygon.m_count))))
        {
            return std::nullopt;
        }
    }
    b2MassData mass{};
    shape.ComputeMass(&mass, density);
    return mass;
}

bool IsUsable(const b2MassData& mass)
{
    // Box2D takes the reciprocals of the mass and of the inertia about the centre, a difference that may cancel.
    constexpr float kMinValue = 1.0f / (kMaxPhysicsValue * kMaxPhysicsValue);
    // Moves the inertia from the body's origin to its centre of mass: inertia 20 with mass 2 at a
    // distance of 3 leaves 20 - 18 = 2.
    const float centralInertia = mass.I - mass.mass * mass.center.LengthSquared();
    const bool usableMass = mass.mass == 0.0f || (mass.mass > kMinValue && IsUsable(mass.mass));
    // Zero inertia is allowed, as for a body that does not turn. Otherwise the remainder must also
    // be a clear share of mass.I, since a smaller one could be mere rounding; NaN and infinite
    // inertia fail here too.
    return usableMass && (mass.I == 0.0f || (centralInertia > kMinValue && centralInertia > kPrecision * mass.I));
}

bool SetPolygon(b2PolygonShape& polygon, std::span<const glm::vec2> points)
{
    std::vector<glm::dvec2> distinct;
    for (const glm::vec2& point : points)
    {
        // The first of several close points stays. The margin of 1.01 also drops pairs that
        // Box2D's single precision might merge.
        const auto isWelded = [&](const glm::dvec2& other) {
            return glm::distance(glm::dvec2(point), other) < 1.01 * kWeldDistance;
        };
        if (std::ranges::none_of(distinct, isWelded))
        {
            distinct.emplace_back(point);
        }
    }

    const std::vector<glm::dvec2> hull = ComputeHull(std::move(distinct));
    std::vector<b2Vec2> corners;
    corners.reserve(hull.size());
    for (const glm::dvec2& corner : hull)
    {
        // The hull only selects among the given points, so narrowing them back to float changes
        // nothing.
        corners.emplace_back(static_cast<float>(corner.x), static_cast<float>(corner.y));
    }
    // The limit applies to hull corners, so inner and welded points don't count. The polygon is
    // untouched until all tests pass and keeps its old shape on failure.
    if (corners.size() > b2_maxPolygonVertices || !HasArea(corners) || !IsClearlyConvex(hull))
    {
        return false;
    }
    polygon.Set(corners.data(), static_cast<int32>(corners.size()));
    return true;
}
