/*
 * Holds the setters and getters of a body's settings, and the calls that push it. A setter checks
 * its value, stores it with the component and passes it on if there is a body, so a setting made
 * earlier takes effect when the body is created. Forces and impulses are not stored and are lost
 * without a body. The mass comes either from the fixtures or from the component's own data, as
 * m_useFixtureMass decides.
 */
#include <Tarvel/Components/RigidBody2DComponent.h>

#include "Physics/Checks.h"
#include "Physics/Conversions.h"

#include <algorithm>

namespace
{
/// Passes a setting on to the body, if there is one.
template <class T>
void Forward(Body& body, void (Body::*setter)(T), T value)
{
    if (body.m_body)
    {
        (body.*setter)(value);
    }
}
} // namespace

void CRigidBody2DComponent::SetBodyType(EBodyType2D type)
{
    // Loaded data can hold any number here. One outside the known types is reported and becomes
    // Static.
    const bool known = TARVEL_CHECK(type >= EBodyType2D::Static && type <= EBodyType2D::Dynamic,
                                    "Invalid body type: %d", static_cast<int>(type));
    m_bodyType = static_cast<int>(known ? type : EBodyType2D::Static);
    m_bodyDef.SetType(GetBodyType());
    Forward(m_body, &Body::SetType, GetBodyType());
}

void CRigidBody2DComponent::SetUseFixtureMass(bool useFixtureMass)
{
    m_useFixtureMass = useFixtureMass;
    // Turning fixture mass on makes the body recompute its mass from the fixtures. Turning it off
    // skips this, and ApplyOwnMass puts the component's own values back.
    if (m_body.m_body && useFixtureMass)
    {
        m_body.ResetMassData();
    }
    ApplyOwnMass();
}

void CRigidBody2DComponent::SetMass(float mass)
{
    // A value that cannot be used becomes 0, and so does a negative one: -5 is stored as 0.
    m_mass = std::max(UsableOrZero(mass, "mass", &m_reportedValues), 0.0f);
    m_massData.SetMass(m_mass);
    ApplyOwnMass();
}

void CRigidBody2DComponent::SetInertia(float inertia)
{
    m_massData.SetInetia(std::max(UsableOrZero(inertia, "inertia", &m_reportedValues), 0.0f));
    ApplyOwnMass();
}

void CRigidBody2DComponent::SetMassCenter(const glm::vec2& center)
{
    m_massData.SetCenter(UsableOrZero(center, "centre of mass", &m_reportedValues));
    ApplyOwnMass();
}

// Mass, centre and inertia go to the body as one block, so every setter of a single part ends
// here. While fixture mass is in use the values are only kept, ready for a later switch. Box2D
// itself applies mass data to dynamic bodies only.
void CRigidBody2DComponent::ApplyOwnMass()
{
    if (m_body.m_body && !m_useFixtureMass)
    {
        m_body.SetMassData(&m_massData);
    }
}

b2MassData CRigidBody2DComponent::GetMassData() const
{
    // With its own mass the component answers from its own data, body or not. With fixture mass
    // only a body knows the answer, and without one the defaults of MassData are returned.
    b2MassData mass = m_useFixtureMass ? MassData().m_massData : m_massData.m_massData;
    if (m_body.m_body && m_useFixtureMass)
    {
        m_body.m_body->GetMassData(&mass);
    }
    return mass;
}

float CRigidBody2DComponent::GetMass() const
{
    return GetMassData().mass;
}

float CRigidBody2DComponent::GetInertia() const
{
    const b2MassData mass = GetMassData();
    const bool fromBox2D = m_body.m_body && m_useFixtureMass;
    // Box2D reports inertia about the body's origin, so the share of the offset centre is taken
    // off. With a mass of 2, a centre at (3, 0) and a reported 20, the result is 20 - 2 * 9 = 2.
    // The component's own inertia comes back as it was set.
    return fromBox2D ? mass.I - mass.mass * mass.center.LengthSquared() : mass.I;
}

glm::vec2 CRigidBody2DComponent::GetMassCenter() const
{
    return ToVec2(GetMassData().center);
}

void CRigidBody2DComponent::SetLinearDamping(float damping)
{
    m_bodyDef.SetLinearDamping(NonNegativeOrZero(damping, "linear damping", &m_reportedValues));
    // Passes on the value from the definition, not the argument, so the body gets the checked one.
    Forward(m_body, &Body::SetLinearDamping, m_bodyDef.m_bodyDef.linearDamping);
}

void CRigidBody2DComponent::SetAngularDamping(float damping)
{
    m_bodyDef.SetAngularDamping(NonNegativeOrZero(damping, "angular damping", &m_reportedValues));
    Forward(m_body, &Body::SetAngularDamping, m_bodyDef.m_bodyDef.angularDamping);
}

void CRigidBody2DComponent::SetAllowSleep(bool allow)
{
    m_bodyDef.SetAllowSleep(allow);
    Forward(m_body, &Body::SetSleepingAllowed, allow);
}

void CRigidBody2DComponent::SetFixedRotation(bool fixed)
{
    m_bodyDef.SetFixedRotation(fixed);
    Forward(m_body, &Body::SetFixedRotation, fixed);
}

void CRigidBody2DComponent::SetBullet(bool bullet)
{
    m_bodyDef.SetBullet(bullet);
    Forward(m_body, &Body::SetBullet, bullet);
}

void CRigidBody2DComponent::SetGravityScale(float scale)
{
    m_bodyDef.SetGravityScale(UsableOrZero(scale, "gravity scale", &m_reportedValues));
    // A negative scale is kept, unlike a negative damping: only an unusable one becomes 0.
    Forward(m_body, &Body::SetGravityScale, m_bodyDef.m_bodyDef.gravityScale);
}

void CRigidBody2DComponent::SetAwake(bool awake)
{
    m_bodyDef.m_bodyDef.awake = awake;
    if (m_body.m_body)
    {
        m_body.m_body->SetAwake(awake);
    }
}

bool CRigidBody2DComponent::IsAwake() const
{
    // Box2D puts bodies to sleep and wakes them on its own, so the definition is only asked when
    // there is no body.
    return m_body.m_body ? m_body.m_body->IsAwake() : m_bodyDef.m_bodyDef.awake;
}

void CRigidBody2DComponent::SetLinearVelocity(const glm::vec2& velocity)
{
    // The definition keeps the velocity last set here, while the body's own changes with every
    // collision and force. A body created later starts with the stored one.
    m_bodyDef.m_bodyDef.linearVelocity = ToBox2D(UsableOrZero(velocity, "velocity", &m_reportedValues));
    if (m_body.m_body)
    {
        m_body.m_body->SetLinearVelocity(m_bodyDef.m_bodyDef.linearVelocity);
    }
}

glm::vec2 CRigidBody2DComponent::GetLinearVelocity() const
{
    // The live velocity comes first, as the stored one does not follow the simulation.
    return ToVec2(m_body.m_body ? m_body.m_body->GetLinearVelocity() : m_bodyDef.m_bodyDef.linearVelocity);
}

void CRigidBody2DComponent::SetAngularVelocity(float velocity)
{
    m_bodyDef.m_bodyDef.angularVelocity = UsableOrZero(velocity, "angular velocity", &m_reportedValues);
    if (m_body.m_body)
    {
        m_body.m_body->SetAngularVelocity(m_bodyDef.m_bodyDef.angularVelocity);
    }
}

float CRigidBody2DComponent::GetAngularVelocity() const
{
    return m_body.m_body ? m_body.m_body->GetAngularVelocity() : m_bodyDef.m_bodyDef.angularVelocity;
}

void CRigidBody2DComponent::ApplyForce(const glm::vec2& force, const glm::vec2& point, bool wake)
{
    // An unusable force counts as zero, and a zero force is dropped before it reaches Box2D. It
    // therefore does not wake a sleeping body, even with wake set.
    if (m_body.m_body && UsableOrZero(force, "force", &m_reportedValues) != glm::vec2(0.0f))
    {
        // The point is in world coordinates, and an unusable one becomes the world's origin.
        m_body.m_body->ApplyForce(ToBox2D(force), ToBox2D(UsableOrZero(point, "point", &m_reportedValues)), wake);
    }
}

void CRigidBody2DComponent::ApplyForceToCenter(const glm::vec2& force, bool wake)
{
    if (m_body.m_body && UsableOrZero(force, "force", &m_reportedValues) != glm::vec2(0.0f))
    {
        m_body.m_body->ApplyForceToCenter(ToBox2D(force), wake);
    }
}

void CRigidBody2DComponent::ApplyTorque(float torque, bool wake)
{
    if (m_body.m_body && UsableOrZero(torque, "torque", &m_reportedValues) != 0.0f)
    {
        m_body.m_body->ApplyTorque(torque, wake);
    }
}

void CRigidBody2DComponent::ApplyLinearImpulse(const glm::vec2& impulse, const glm::vec2& point, bool wake)
{
    // Filters as ApplyForce does. An impulse changes the velocity at once, where a force acts over
    // the next step.
    if (m_body.m_body && UsableOrZero(impulse, "impulse", &m_reportedValues) != glm::vec2(0.0f))
    {
        m_body.m_body->ApplyLinearImpulse(ToBox2D(impulse), ToBox2D(UsableOrZero(point, "point", &m_reportedValues)),
                                          wake);
    }
}

void CRigidBody2DComponent::ApplyAngularImpulse(float impulse, bool wake)
{
    if (m_body.m_body)
    {
        // Has no test for zero, so an impulse of 0, or an unusable one turned into 0, still
        // reaches the body and can wake it.
        m_body.m_body->ApplyAngularImpulse(UsableOrZero(impulse, "angular impulse", &m_reportedValues), wake);
    }
}
