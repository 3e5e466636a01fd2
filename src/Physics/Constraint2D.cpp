/*
 * Manages the Box2D joint behind a constraint. CreateJoint stores the constraint in the joint's
 * user data, through which CPhysicsWorld2D::SayGoodbye clears m_joint when Box2D destroys the
 * joint along with a body. Changed settings take effect by building the joint anew.
 */
#include <Tarvel/Physics/Constraint2D.h>

#include <Tarvel/Physics/PhysicsWorld2D.h>

#include "Physics/Checks.h"
#include "Physics/Conversions.h"

#include <box2d/b2_joint.h>

CConstraint2D::~CConstraint2D()
{
    ReleaseJoint();
    // A joint that could not be released stays until one of its bodies goes.
    if (m_joint)
    {
        // Otherwise SayGoodbye would later write to this destroyed object.
        SetUserObject(*m_joint, nullptr);
    }
}

CConstraint2D::CConstraint2D(const CConstraint2D& other)
{
    *this = other;
}

// Copies the settings but not the joint, so that no two constraints destroy the same one. The
// caller has to create a new joint.
CConstraint2D& CConstraint2D::operator=(const CConstraint2D& other)
{
    if (this != &other)
    {
        ReleaseJoint();
        m_ownerBody = other.m_ownerBody;
        m_otherBody = other.m_otherBody;
        m_collideConnected = other.m_collideConnected;
        m_attachedConstraint = other.m_attachedConstraint;
    }
    return *this;
}

void CConstraint2D::CreateJoint()
{
    b2World& world = *CPhysicsWorld2D::GetInstance()->GetWorld();
    const b2JointDef* definition = m_joint ? nullptr : GetJointDef();
    if (definition && CheckUnlocked(world, "create a joint") &&
        TARVEL_CHECK(definition->bodyA && definition->bodyB && definition->bodyA != definition->bodyB,
                     "A joint needs two different bodies"))
    {
        m_joint = world.CreateJoint(definition);
        SetUserObject(*m_joint, this);
    }
}

// Box2D doesn't call SayGoodbye for a joint destroyed this way, so m_joint is cleared here. In a
// locked world it stays set.
void CConstraint2D::ReleaseJoint()
{
    if (!m_joint)
    {
        return;
    }
    b2World& world = *CPhysicsWorld2D::GetInstance()->GetWorld();
    if (CheckUnlocked(world, "release a joint"))
    {
        world.DestroyJoint(std::exchange(m_joint, nullptr));
    }
}

void CConstraint2D::SetOtherBody(CRigidBody2DComponent* body)
{
    if (std::exchange(m_otherBody, body) != body)
    {
        RecreateJoint();
    }
}

void CConstraint2D::SetCollideConnected(bool collide)
{
    if (std::exchange(m_collideConnected, collide) != collide)
    {
        RecreateJoint();
    }
}

void CConstraint2D::InitializeJointDef(b2JointDef* definition) const
{
    definition->collideConnected = m_collideConnected;
}

// The attached constraint's joint goes first and comes back last, so it doesn't exist while this
// one is missing.
void CConstraint2D::RecreateJoint()
{
    if (m_attachedConstraint)
    {
        m_attachedConstraint->ReleaseJoint();
    }
    ReleaseJoint();
    CreateJoint();
    if (m_attachedConstraint)
    {
        m_attachedConstraint->CreateJoint();
    }
}
