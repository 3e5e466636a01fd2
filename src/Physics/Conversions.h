/*
 * Converts between glm and Box2D vectors, dropping z or setting it to 0, and links Box2D objects
 * to their owners.
 */
#pragma once

#include <box2d/b2_math.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

inline b2Vec2 ToBox2D(const glm::vec2& vector)
{
    return {vector.x, vector.y};
}

inline b2Vec2 ToBox2D(const glm::vec3& vector)
{
    return {vector.x, vector.y};
}

inline glm::vec2 ToVec2(const b2Vec2& vector)
{
    return {vector.x, vector.y};
}

inline glm::vec3 ToVec3(const b2Vec2& vector)
{
    return {vector.x, vector.y, 0.0f};
}

template <class Box2DObject>
void SetUserObject(Box2DObject& object, void* owner)
{
    object.GetUserData().pointer = reinterpret_cast<std::uintptr_t>(owner);
}

// Owner must be the very type whose pointer was stored, since the integer carries no type to check
// or adjust.
template <class Owner, class Box2DObject>
Owner* GetUserObject(Box2DObject& object)
{
    return reinterpret_cast<Owner*>(object.GetUserData().pointer); // NOLINT(performance-no-int-to-ptr)
}
