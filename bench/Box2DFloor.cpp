/*
 * Builds the plain Box2D counterpart of the engine's physics: a world, and bodies with the circle
 * that the archetypes also use.
 */
#include "bench/Box2DFloor.h"

#include "bench/BenchData.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

std::unique_ptr<b2World> Box2DFloor::MakeWorld()
{
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    world->SetContinuousPhysics(false);
    world->SetSubStepping(false);
    return world;
}

b2Body* Box2DFloor::AddBody(b2World& world, b2BodyType type, const glm::vec2& position)
{
    b2BodyDef body;
    body.type = type;
    body.position.Set(position.x, position.y);
    // The shape may live on the stack, since CreateFixture clones it. The world owns the returned
    // body, so the pointer dies with it.
    b2CircleShape circle;
    circle.m_radius = BenchData::kRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = BenchData::kDensity;
    fixture.friction = BenchData::kFriction;
    b2Body* made = world.CreateBody(&body);
    made->CreateFixture(&fixture);
    return made;
}
