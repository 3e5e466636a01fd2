/*
 * Turns the attributes of each kind of shape into a Box2D shape. Each ApplyNodeWorldScale fills
 * m_shape and points the fixture definition at it, or at null if the geometry is invalid, which
 * CCollisionShape2D::CreateFixture takes as a sign to make no fixture.
 */
#include <Tarvel/Physics/CollisionShapes.h>

#include "Core/Math.h"
#include "Physics/Checks.h"
#include "Physics/Conversions.h"

#include <algorithm>

TARVEL_REGISTER(CCollisionBox2D)
{
    TARVEL_ATTRIBUTE(m_angle);
    TARVEL_ATTRIBUTE(m_size);
    TARVEL_ATTRIBUTE(m_center);
}

TARVEL_REGISTER(CCollisionCircle2D)
{
    TARVEL_ATTRIBUTE(m_radius);
    TARVEL_ATTRIBUTE(m_center);
}

TARVEL_REGISTER(CCollisionEdge2D)
{
    TARVEL_ATTRIBUTE(m_vertex1);
    TARVEL_ATTRIBUTE(m_vertex2);
}

TARVEL_REGISTER(SPolygonVertex)
{
    TARVEL_ATTRIBUTE(m_pos);
}

TARVEL_REGISTER(CCollisionPolygon2D)
{
    TARVEL_ATTRIBUTE(m_vertices);
}

void CCollisionBox2D::ApplyNodeWorldScale()
{
    const bool valid = CheckGeometry(IsUsable(m_size) && IsUsable(m_center) && IsUsable(m_angle));
    m_fixtureDef.m_fixtureDef.shape = valid ? &m_shape : nullptr;
    // SetAsBox wants half extents, so a size of 4 by 2 is passed as 2 and 1. The angle attribute
    // is in degrees, Box2D's in radians.
    m_shape.SetAsBox(m_size.x * 0.5f, m_size.y * 0.5f, ToBox2D(m_center), m_angle * kDegreesToRadians);
}

void CCollisionCircle2D::ApplyNodeWorldScale()
{
    // A radius of 0 passes, a negative one doesn't.
    const bool valid = CheckGeometry(m_radius >= 0.0f && IsUsable(m_radius) && IsUsable(m_center));
    m_fixtureDef.m_fixtureDef.shape = valid ? &m_shape : nullptr;
    m_shape.m_radius = m_radius;
    m_shape.m_p = ToBox2D(m_center);
}

void CCollisionEdge2D::ApplyNodeWorldScale()
{
    const bool valid = CheckGeometry(IsUsable(m_vertex1) && IsUsable(m_vertex2));
    m_fixtureDef.m_fixtureDef.shape = valid ? &m_shape : nullptr;
    m_shape.SetTwoSided(ToBox2D(m_vertex1), ToBox2D(m_vertex2));
}

void CCollisionPolygon2D::ApplyNodeWorldScale()
{
    constexpr std::size_t kMinVertices = 3;
    std::vector<glm::vec2> points;
    // Vertices beyond Box2D's limit are ignored: with its default of 8, a list of 10 gives a
    // polygon of the first 8.
    for (std::size_t i = 0; i < m_vertices.size() && i < b2_maxPolygonVertices; ++i)
    {
        points.push_back(m_vertices[i]->m_pos);
    }
    const bool usable = std::ranges::all_of(points, [](const glm::vec2& point) { return IsUsable(point); });
    // Fewer than three points end the test before CheckGeometry, so an unfinished polygon gets no
    // shape and no report. SetPolygon sees only usable points.
    const bool valid = points.size() >= kMinVertices && CheckGeometry(usable && SetPolygon(m_shape, points));
    m_fixtureDef.m_fixtureDef.shape = valid ? &m_shape : nullptr;
}
