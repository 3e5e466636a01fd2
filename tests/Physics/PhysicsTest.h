#pragma once

#include "support/WorldTest.h"

#include <Tarvel/Components/RigidBody2DComponent.h>
#include <Tarvel/Physics/PhysicsWorld2D.h>

/// An entity with a rigid body. `body` holds the body's attributes, `shapes` the XML of its shapes and `components`
/// that of the entity's other components.
std::string BodyEntityXml(int id, const std::string& position, const std::string& body, const std::string& shapes,
                          const std::string& components = {});

/// A box shape of that full size.
std::string BoxXml(const std::string& size, const std::string& attributes = {});

/// A world of bodies from a level file, stepped by hand.
class CPhysicsTest : public CWorldTest
{
protected:
    static CRigidBody2DComponent& GetBody(std::uint64_t id);

    /// Null while the entity's body is not in the world.
    static b2Body* GetBox2DBody(std::uint64_t id);

    static b2World& GetBox2DWorld() { return *CPhysicsWorld2D::GetInstance()->GetWorld(); }

    static glm::vec2 GetPos(std::uint64_t id) { return glm::vec2(Find(id)->GetPos()); }
};
