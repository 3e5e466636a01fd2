/*
 * Builds the XML of entities with a rigid body, and leads from an entity's id through its
 * component to the Box2D body that the tests inspect.
 */
#include "Physics/PhysicsTest.h"

std::string BodyEntityXml(int id, const std::string& position, const std::string& body, const std::string& shapes,
                          const std::string& components)
{
    return EntityXml("m_entityId='" + std::to_string(id) + "' mPos='" + position + "'",
                     "<CRigidBody2DComponent " + body + "><m_collisionShapes>" + shapes +
                         "</m_collisionShapes></CRigidBody2DComponent>" + components);
}

std::string BoxXml(const std::string& size, const std::string& attributes)
{
    return "<CCollisionBox2D m_size='" + size + "' " + attributes + "/>";
}

CRigidBody2DComponent& CPhysicsTest::GetBody(std::uint64_t id)
{
    CEntity* entity = Find(id);
    EXPECT_TRUE(entity) << "no entity " << id;
    // Both the entity and its rigid body component must exist, since each is dereferenced to
    // return a reference.
    return *entity->GetComponent<CRigidBody2DComponent>();
}

b2Body* CPhysicsTest::GetBox2DBody(std::uint64_t id)
{
    return static_cast<Body*>(GetBody(id).GetBody())->m_body;
}
