#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/vec2.hpp>

#include <optional>
#include <span>

// Box2D aborts the process on input that it can't simulate. These checks keep such input from it.

/// Box2D multiplies several quantities together; beyond this magnitude its products overflow.
constexpr float kMaxPhysicsValue = 1e12f;

bool IsUsable(float value);
bool IsUsable(const glm::vec2& value);

/// Each returns the value when it is usable. Otherwise it reports `what` and returns the neutral value.
float UsableOrZero(float value, const char* what);
glm::vec2 UsableOrZero(const glm::vec2& value, const char* what);
float NonNegativeOrZero(float value, const char* what);

/// False, after a report, during the physics step.
bool CheckUnlocked(const b2World& world, const char* action);

/// Empty for a polygon without area.
std::optional<b2MassData> ComputeMass(const b2Shape& shape, float density);

/// Whether a dynamic body can have this mass and this inertia about its origin.
bool IsUsable(const b2MassData& mass);

/// Makes the polygon the convex hull of up to b2_maxPolygonVertices points; false when they enclose no area.
bool SetPolygon(b2PolygonShape& polygon, std::span<const glm::vec2> points);
