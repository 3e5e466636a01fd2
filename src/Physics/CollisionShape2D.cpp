/*
 * Keeps a collision shape's properties in step in three places: the attributes, the fixture
 * definition and, once it exists, the live Box2D fixture. The setters write the first two and
 * touch the fixture only if there is one. CreateFixture runs the attributes through those setters,
 * has ApplyNodeWorldScale supply the shape and then makes the fixture on the owner's body.
 * ReleaseFixture takes it off again, and both give up while the world is locked.
 */
#include <Tarvel/Physics/CollisionShape2D.h>

#include <Tarvel/Components/RigidBody2DComponent.h>

#include "Physics/Checks.h"
#include "Physics/Conversions.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_world.h>

#include <cinttypes>

TARVEL_REGISTER(CCollisionShape2D)
{
    TARVEL_ATTRIBUTE(m_isTrigger);
    TARVEL_ATTRIBUTE(m_categoryBits);
    TARVEL_ATTRIBUTE(m_maskBits);
    TARVEL_ATTRIBUTE(m_groupIndex);
    TARVEL_ATTRIBUTE(m_density);
    TARVEL_ATTRIBUTE(m_friction);
    TARVEL_ATTRIBUTE(m_restitution);
}

// An existing fixture ends the call early, so a repeated call makes no second one. Without an
// owner, a body or an unlocked world no fixture comes about, and a later call can try again.
void CCollisionShape2D::CreateFixture()
{
    b2Body* body = m_owner ? static_cast<Body*>(m_owner->GetBody())->m_body : nullptr;
    if (m_fixture.m_fixture || !body || !CheckUnlocked(*body->GetWorld(), "create a fixture"))
    {
        return;
    }
    // With no fixture yet, these calls only refresh the definition and pass the values through the
    // setters' checks.
    ApplyNodeWorldScale();
    SetTrigger(m_isTrigger);
    ApplyFilter();
    SetDensity(m_density);
    SetFriction(m_friction);
    SetRestitution(m_restitution);

    // A copy, so that the zero density set below stays out of m_fixtureDef.
    b2FixtureDef definition = m_fixtureDef.m_fixtureDef;
    // A null shape means that ApplyNodeWorldScale turned the geometry down. A density of 0 skips
    // the mass check, since such a fixture adds no mass.
    if (!definition.shape || !CheckGeometry(m_density == 0.0f || ComputeMass(*definition.shape, m_density)))
    {
        return;
    }
    // The density follows, so that the mass is reset through the body's wrapper and its checks.
    definition.density = 0.0f;
    m_fixture.m_fixture = body->CreateFixture(&definition);
    SetUserObject(*m_fixture.m_fixture, this);
    if (m_density > 0.0f)
    {
        SetDensity(m_density);
    }
}

void CCollisionShape2D::ReleaseFixture()
{
    b2Fixture* fixture = m_fixture.m_fixture;
    if (!fixture)
    {
        return;
    }
    // An owner that releases its body lets go of it first; the body takes its fixtures along, at the end of the step
    // if need be. Alone, a fixture can't be destroyed during the step.
    b2Body* body = m_owner ? static_cast<Body*>(m_owner->GetBody())->m_body : nullptr;
    // Returning here keeps m_fixture set, so the release can be tried again after the step.
    if (body && !CheckUnlocked(*body->GetWorld(), "release a fixture"))
    {
        return;
    }
    m_fixture.m_fixture = nullptr;
    // This writes to the fixture even if the owner has no body any more, so the call must come
    // before Box2D destroys that body.
    SetUserObject(*fixture, nullptr);
    if (body)
    {
        // Box2D resets the mass as it destroys the fixture: once before for the checks, once after for a mass of 0.
        m_owner->GetBody()->ResetMassData();
        body->DestroyFixture(fixture);
        m_owner->GetBody()->ResetMassData();
    }
}

// Hands the result of the check back, so callers can use it as their condition. The report names
// entity 0 if there is no owner or no valid entity.
bool CCollisionShape2D::CheckGeometry(bool valid) const
{
    const CHandle<CEntity> entity = m_owner ? m_owner->GetEntity() : CHandle<CEntity>();
    return TARVEL_CHECK(valid, "Invalid geometry in a %s of entity %" PRIu64, GetTypeName(),
                        entity.IsValid() ? entity->GetId() : 0);
}

void CCollisionShape2D::SetTrigger(bool isTrigger)
{
    m_fixtureDef.m_fixtureDef.isSensor = m_isTrigger = isTrigger;
    if (m_fixture.m_fixture)
    {
        m_fixture.m_fixture->SetSensor(isTrigger);
    }
}

void CCollisionShape2D::SetCategoryBits(int bits)
{
    m_categoryBits = bits;
    ApplyFilter();
}

void CCollisionShape2D::SetMaskBits(int bits)
{
    m_maskBits = bits;
    ApplyFilter();
}

void CCollisionShape2D::SetGroupIndex(int index)
{
    m_groupIndex = index;
    ApplyFilter();
}

// The casts keep the low 16 bits: a mask of -1 becomes 0xFFFF, and a category of 0x12345 becomes
// 0x2345. A live fixture needs SetFilterData, which also makes Box2D filter its existing contacts
// again.
void CCollisionShape2D::ApplyFilter()
{
    b2Filter& filter = m_fixtureDef.m_fixtureDef.filter;
    filter.categoryBits = static_cast<uint16>(m_categoryBits);
    filter.maskBits = static_cast<uint16>(m_maskBits);
    filter.groupIndex = static_cast<int16>(m_groupIndex);
    if (m_fixture.m_fixture)
    {
        m_fixture.m_fixture->SetFilterData(filter);
    }
}

// Box2D leaves the body's mass alone when a fixture's density changes, hence the reset. It is
// skipped if the owner doesn't take its mass from its fixtures.
void CCollisionShape2D::SetDensity(float density)
{
    m_fixtureDef.m_fixtureDef.density = m_density = NonNegativeOrZero(density, "density");
    if (m_fixture.m_fixture)
    {
        m_fixture.m_fixture->SetDensity(m_density);
        if (m_owner->GetUseFixtureMass())
        {
            m_owner->GetBody()->ResetMassData();
        }
    }
}

void CCollisionShape2D::SetFriction(float friction)
{
    m_fixtureDef.m_fixtureDef.friction = m_friction = NonNegativeOrZero(friction, "friction");
    if (m_fixture.m_fixture)
    {
        m_fixture.m_fixture->SetFriction(m_friction);
        // A contact mixes the friction of its two fixtures when it begins and keeps the result, so
        // contacts that exist already would go on with the old value.
        ResetContacts(&b2Contact::ResetFriction);
    }
}

void CCollisionShape2D::SetRestitution(float restitution)
{
    m_fixtureDef.m_fixtureDef.restitution = m_restitution = UsableOrZero(restitution, "restitution");
    if (m_fixture.m_fixture)
    {
        m_fixture.m_fixture->SetRestitution(m_restitution);
        ResetContacts(&b2Contact::ResetRestitution);
    }
}

// Needs a live fixture. The list holds the contacts of the whole body, so those of its other
// fixtures are passed over.
void CCollisionShape2D::ResetContacts(void (b2Contact::*reset)())
{
    b2Fixture* fixture = m_fixture.m_fixture;
    for (const b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next)
    {
        if (edge->contact->GetFixtureA() == fixture || edge->contact->GetFixtureB() == fixture)
        {
            (edge->contact->*reset)();
        }
    }
}

// Computed anew on each call from the live fixture, not from the attributes. Without a fixture, or
// if the mass can't be computed, the result is that of a default MassData.
b2MassData CCollisionShape2D::GetMassData() const
{
    const b2MassData none = MassData().m_massData;
    const b2Fixture* fixture = m_fixture.m_fixture;
    return fixture ? ComputeMass(*fixture->GetShape(), fixture->GetDensity()).value_or(none) : none;
}

float CCollisionShape2D::GetMass() const
{
    return GetMassData().mass;
}

float CCollisionShape2D::GetInertia() const
{
    return GetMassData().I;
}

glm::vec2 CCollisionShape2D::GetMassCenter() const
{
    return ToVec2(GetMassData().center);
}
