#pragma once

#include <Tarvel/Physics/CollisionShape2D.h>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

class TARVEL_API CCollisionBox2D : public CCollisionShape2D
{
    TARVEL_CLASS(CCollisionBox2D, CCollisionShape2D)

    /// In degrees, about the centre.
    float m_angle = 0.0f;

    /// The full width and height.
    glm::vec2 m_size{0.01f, 0.01f};
    glm::vec2 m_center{0.0f};

protected:
    void ApplyNodeWorldScale() override;

private:
    b2PolygonShape m_shape;
};

class TARVEL_API CCollisionCircle2D : public CCollisionShape2D
{
    TARVEL_CLASS(CCollisionCircle2D, CCollisionShape2D)

    float m_radius = 0.01f;
    glm::vec2 m_center{0.0f};

protected:
    void ApplyNodeWorldScale() override;

private:
    b2CircleShape m_shape;
};

/// A line that collides on both of its sides.
class TARVEL_API CCollisionEdge2D : public CCollisionShape2D
{
    TARVEL_CLASS(CCollisionEdge2D, CCollisionShape2D)

    glm::vec2 m_vertex1{-0.01f, 0.0f};
    glm::vec2 m_vertex2{0.01f, 0.0f};

protected:
    void ApplyNodeWorldScale() override;

private:
    b2EdgeShape m_shape;
};

struct TARVEL_API SPolygonVertex : IDynamicObject
{
    TARVEL_CLASS(SPolygonVertex, IDynamicObject)

    glm::vec2 m_pos{0.0f};
};

/// The convex hull of the first eight vertices. With fewer than three it silently makes no fixture.
class TARVEL_API CCollisionPolygon2D : public CCollisionShape2D
{
    TARVEL_CLASS(CCollisionPolygon2D, CCollisionShape2D)

    geVector<std::unique_ptr<SPolygonVertex>> m_vertices;

protected:
    void ApplyNodeWorldScale() override;

private:
    b2PolygonShape m_shape;
};
