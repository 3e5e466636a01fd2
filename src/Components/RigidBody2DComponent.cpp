/*
 * Ties an entity to a Box2D body for as long as the component is in the world. Adding it checks
 * the loaded values, builds the body with its fixtures and registers it; removing it undoes both.
 * ApplyWorldTransform then keeps the two transforms equal, in whichever direction the change came
 * from. The definition and the mass data belong to the component and not to the body, so they can
 * be set before a body exists.
 */
#include <Tarvel/Components/RigidBody2DComponent.h>

#include <Tarvel/Physics/PhysicsWorld2D.h>

#include "Core/Math.h"
#include "Physics/Checks.h"
#include "Physics/Conversions.h"

TARVEL_REGISTER(CRigidBody2DComponent)
{
    TARVEL_ATTRIBUTE(m_bodyType);
    TARVEL_ATTRIBUTE(m_mass);
    TARVEL_ATTRIBUTE(m_collisionShapes);
    TARVEL_ATTRIBUTE(m_useFixtureMass);
}

CRigidBody2DComponent::~CRigidBody2DComponent()
{
    if (m_body.m_body || m_worldSlot)
    {
        CRigidBody2DComponent::OnRemoveFormWorld();
    }
}

void CRigidBody2DComponent::OnAddToWorld()
{
    // The attributes are passed through their own setters, which check them and fill the mass data
    // and the definition that CreateBody reads.
    SetMass(m_mass);
    SetBodyType(GetBodyType());
    CreateBody();
    CPhysicsWorld2D::GetInstance()->RegisterBody(this);
}

void CRigidBody2DComponent::OnRemoveFormWorld()
{
    ReleaseBody();
    CPhysicsWorld2D::GetInstance()->UnregisterBody(this);
}

void CRigidBody2DComponent::CreateBody()
{
    b2World& world = *CPhysicsWorld2D::GetInstance()->GetWorld();
    // Box2D cannot create bodies while its world is locked during a step. A second call keeps the
    // body that exists.
    if (m_body.m_body || !GetOwner() || !CheckUnlocked(world, "create a body"))
    {
        return;
    }
    // Has to come first, since the definition copies the entity's position and angle.
    MakeEntityTransformUsable();
    b2BodyDef& definition = m_bodyDef.m_bodyDef;
    definition.position = ToBox2D(GetOwner()->GetPos());
    definition.angle = GetOwner()->GetAngle() * kDegreesToRadians;
    m_body.m_body = world.CreateBody(&definition);
    SetUserObject(*m_body.m_body, this);
    m_body.ResetMassData();

    for (const std::unique_ptr<CCollisionShape2D>& shape : m_collisionShapes)
    {
        shape->SetRigidBody(this);
        shape->CreateFixture();
    }
    // Comes after the fixtures because Box2D recomputes the mass from their densities as they are
    // added, which would overwrite the component's own mass.
    ApplyOwnMass();
}

void CRigidBody2DComponent::ReleaseBody()
{
    b2Body* body = std::exchange(m_body.m_body, nullptr);
    if (!body)
    {
        return;
    }
    // Box2D destroys fixtures along with their body, so the shapes have to let go of theirs before
    // that.
    for (const std::unique_ptr<CCollisionShape2D>& shape : m_collisionShapes)
    {
        shape->ReleaseFixture();
    }
    CPhysicsWorld2D::GetInstance()->DestroyBody(body);
}

void CRigidBody2DComponent::ApplyWorldTransform()
{
    CEntity* entity = GetOwner();
    if (!m_body.m_body || !entity || !CheckUnlocked(*m_body.m_body->GetWorld(), "sync a body with its entity"))
    {
        return;
    }
    const b2Transform& transform = m_body.m_body->GetTransform();
    const glm::vec3 bodyPos = ToVec3(transform.p);
    const float bodyAngle = transform.q.GetAngle() * kRadiansToDegrees;

    // Compares the body with the last sync, not with the entity, to learn which side changed. If
    // both did, the body wins.
    const bool bodyMoved = std::exchange(m_syncedPos, bodyPos) != bodyPos;
    const bool bodyTurned = std::exchange(m_syncedAngle, bodyAngle) != bodyAngle;
    if (bodyMoved)
    {
        entity->SetPos(bodyPos);
    }
    if (bodyTurned)
    {
        entity->SetAngle(bodyAngle);
    }

    // Say body and entity were synced at x = 3. If the entity is then put at 10 while the body
    // rests, the body has not moved but the positions differ, so the body is moved to 10.
    if ((!bodyMoved && entity->GetPos() != bodyPos) || (!bodyTurned && entity->GetAngle() != bodyAngle))
    {
        MakeEntityTransformUsable();
        m_syncedPos = entity->GetPos();
        m_syncedAngle = entity->GetAngle();
        // Box2D reports angles between -180 and 180. An entity turned to 270 is stored as 270
        // here, reads back as about -90 in the next sync, and is then set to that.
        m_body.m_body->SetTransform(ToBox2D(m_syncedPos), m_syncedAngle * kDegreesToRadians);
    }
}

void CRigidBody2DComponent::MakeEntityTransformUsable()
{
    CEntity& entity = *GetOwner();
    // Asked even of a usable position, which makes the next unusable one news.
    const glm::vec2 position(entity.GetPos());
    // Writes only when the position had to change, so the height is flattened to 0 in that case
    // alone.
    if (const glm::vec2 usable = UsableOrZero(position, "position of a body", &m_reportedValues); usable != position)
    {
        entity.SetPos(glm::vec3(usable, 0.0f));
    }
    entity.SetAngle(UsableOrZero(entity.GetAngle(), "angle of a body", &m_reportedValues));
}

void PhysGetBodiesInBox(geVector<CHandle<CEntity>>& entities, float left, float top, float width, float height,
                        std::uint32_t mask)
{
    CPhysicsWorld2D::GetInstance()->GetBodiesInBox(entities, {left, top, width, height}, mask);
}
