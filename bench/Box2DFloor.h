#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <glm/vec2.hpp>

#include <memory>

/// Bare Box2D, for the floors of the cases.
namespace Box2DFloor
{
/// What the engine passes to every step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

/// Set as the engine's physics world sets its own: no gravity, no continuous collision.
std::unique_ptr<b2World> MakeWorld();

/// A body with the benchmark's one shape.
b2Body* AddBody(b2World& world, b2BodyType type, const glm::vec2& position);
} // namespace Box2DFloor
