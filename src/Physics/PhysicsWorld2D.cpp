/*
 * Runs the Box2D world, copies its results to the body components and turns its callbacks into
 * entity events. Box2D allows no changes to a world during its step, so bodies released then wait
 * in m_doomedBodies until it ends. Components that unregister leave a null in m_bodies, which the
 * next step squeezes out.
 */
#include <Tarvel/Physics/PhysicsWorld2D.h>

#include <Tarvel/Components/RigidBody2DComponent.h>
#include <Tarvel/Physics/Constraint2D.h>
#include <Tarvel/Physics/ContactPhysicsEvent.h>

#include "Physics/Conversions.h"

#include <Tarvel/Assert.h>

#include <box2d/b2_contact.h>
#include <box2d/b2_joint.h>

TARVEL_REGISTER(CContactPhysicsEvent) {}

namespace
{
// More iterations make stacks and joints stiffer, at more cost per step.
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

// The way leads from the fixture over its body's user object. DestroyBody clears that, so a body
// waiting for its destruction yields an empty handle.
CHandle<CEntity> GetEntityOf(b2Fixture& fixture)
{
    const auto* component = GetUserObject<CRigidBody2DComponent>(*fixture.GetBody());
    return component ? component->GetEntity() : CHandle<CEntity>();
}

SContactInfo DescribeContact(b2Fixture& a, b2Fixture& b)
{
    return {a.IsSensor(), GetEntityOf(a), b.IsSensor(), GetEntityOf(b)};
}

void Send(const CHandle<CEntity>& entity, CBaseEvent& event)
{
    if (entity.IsValid())
    {
        entity->SendEvent(&event);
    }
}

// The event only points to the contact, which lives on the stack of SendContactEvents, so a
// receiver must not keep that pointer.
void SendContact(const CHandle<CEntity>& entity, const CHandle<CEntity>& other, const SContactInfo& contact,
                 std::uint32_t phase)
{
    CContactPhysicsEvent event;
    event.m_phase = phase;
    event.m_contact = &contact;
    event.m_other = other;
    Send(entity, event);
}

void SendTrigger(const CHandle<CEntity>& trigger, const CHandle<CEntity>& other, std::uint32_t phase)
{
    CTriggerEvent event;
    event.m_phase = phase;
    event.m_trigger = trigger;
    event.m_other = other;
    Send(trigger, event);
}

// The answer starts as true and a receiver can veto it. An invalid entity gets no event and so
// agrees.
bool AgreesToCollide(const CHandle<CEntity>& entity, const CHandle<CEntity>& other)
{
    CShouldCollideEvent event;
    event.m_shouldCollide = true;
    event.m_other = other;
    Send(entity, event);
    return event.m_shouldCollide;
}

class AabbQueryCallback final : public b2QueryCallback
{
public:
    AabbQueryCallback(std::uint32_t mask, geVector<CHandle<CEntity>>& output) : m_mask(mask), m_output(output) {}

    // Tests the fixture's mask bits, not its category. An entity is added once per matching
    // fixture, so it can appear twice. Returning true keeps the query going.
    bool ReportFixture(b2Fixture* fixture) override
    {
        CHandle<CEntity> entity = GetEntityOf(*fixture);
        if (!fixture->IsSensor() && (fixture->GetFilterData().maskBits & m_mask) != 0 && entity.IsValid())
        {
            m_output.push_back(std::move(entity));
        }
        return true;
    }

private:
    std::uint32_t m_mask;
    geVector<CHandle<CEntity>>& m_output;
};
} // namespace

CPhysicsWorld2D::CPhysicsWorld2D()
{
    m_world.SetContactListener(this);
    m_world.SetContactFilter(this);
    m_world.SetDestructionListener(this);
    m_world.SetContinuousPhysics(false);
    m_world.SetSubStepping(false);
}

CPhysicsWorld2D::~CPhysicsWorld2D()
{
    for (CRigidBody2DComponent* component : m_bodies)
    {
        if (component)
        {
            component->ReleaseBody();
            // Only nulls the slot, so the loop over m_bodies stays valid. If the slot is already
            // given up, the call does nothing.
            UnregisterBody(component);
        }
    }
}

// m_stepping covers the whole call, m_inStep only the part in which Box2D runs and events are
// sent. Doomed bodies are destroyed as soon as the world is unlocked, before the transforms are
// handed on.
void CPhysicsWorld2D::Step(float dt)
{
    // Box2D aborts on a step of a locked world, and a step from the sync would change the list that it walks.
    if (!TARVEL_CHECK(!m_stepping, "Can't step the physics world during the physics step"))
    {
        return;
    }
    m_stepping = true;
    m_inStep = true;
    m_world.Step(dt, kVelocityIterations, kPositionIterations);
    m_inStep = false;

    for (b2Body* body : m_doomedBodies)
    {
        m_world.DestroyBody(body);
    }
    m_doomedBodies.clear();

    // The loop below uses each entry without a null check, so the vacant slots must go first.
    RemoveVacantSlots();
    for (CRigidBody2DComponent* component : m_bodies)
    {
        component->ApplyWorldTransform();
    }
    m_stepping = false;
}

void CPhysicsWorld2D::RegisterBody(CRigidBody2DComponent* component)
{
    if (component && !component->m_worldSlot)
    {
        component->m_worldSlot = m_bodies.size();
        m_bodies.push_back(component);
    }
}

// The slot stays as a null, because erasing it would shift the slots that other components
// remember.
void CPhysicsWorld2D::UnregisterBody(CRigidBody2DComponent* component)
{
    if (component && component->m_worldSlot)
    {
        m_bodies[*component->m_worldSlot] = nullptr;
        component->m_worldSlot.reset();
        m_hasVacantSlots = true;
    }
}

// With A, null and C in the list, C moves from slot 2 to slot 1 and has to be told.
void CPhysicsWorld2D::RemoveVacantSlots()
{
    if (std::exchange(m_hasVacantSlots, false))
    {
        std::erase(m_bodies, nullptr);
        for (std::size_t slot = 0; slot < m_bodies.size(); ++slot)
        {
            m_bodies[slot]->m_worldSlot = slot;
        }
    }
}

void CPhysicsWorld2D::DestroyBody(b2Body* body)
{
    // Contacts reported in the rest of the step then no longer lead to the component.
    SetUserObject(*body, nullptr);
    m_world.IsLocked() ? m_doomedBodies.push_back(body) : m_world.DestroyBody(body);
}

// Adds to the entities without clearing them. Box2D wants the corners in ascending order, so width
// and height must not be negative: left 10 and width 5 span 10 to 15.
void CPhysicsWorld2D::GetBodiesInBox(geVector<CHandle<CEntity>>& entities, const sf::Rect<float>& box,
                                     std::uint32_t mask) const
{
    AabbQueryCallback callback(mask, entities);
    m_world.QueryAABB(&callback, {{box.left, box.top}, {box.left + box.width, box.top + box.height}});
}

void CPhysicsWorld2D::BeginContact(b2Contact* contact)
{
    SendContactEvents(*contact, kPhaseBegin);
}

void CPhysicsWorld2D::EndContact(b2Contact* contact)
{
    SendContactEvents(*contact, kPhaseEnd);
}

void CPhysicsWorld2D::SendContactEvents(b2Contact& contact, std::uint32_t phase) const
{
    // Box2D also ends contacts when a body or fixture is destroyed outside the step; those ends
    // send no event.
    if (!m_inStep || !contact.GetFixtureA() || !contact.GetFixtureB())
    {
        return;
    }
    const SContactInfo info = DescribeContact(*contact.GetFixtureA(), *contact.GetFixtureB());
    // Two solid fixtures both hear of the contact. Otherwise only the triggers do, each with the
    // other entity.
    if (!info.isTriggerA && !info.isTriggerB)
    {
        SendContact(info.entityA, info.entityB, info, phase);
        SendContact(info.entityB, info.entityA, info, phase);
    }
    if (info.isTriggerA)
    {
        SendTrigger(info.entityA, info.entityB, phase);
    }
    if (info.isTriggerB)
    {
        SendTrigger(info.entityB, info.entityA, phase);
    }
}

// Takes the place of Box2D's default filter. Pairs with a trigger pass without a question, and if
// the first entity declines, the second isn't asked.
bool CPhysicsWorld2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    const SContactInfo info = DescribeContact(*fixtureA, *fixtureB);
    return info.isTriggerA || info.isTriggerB ||
           (AgreesToCollide(info.entityA, info.entityB) && AgreesToCollide(info.entityB, info.entityA));
}

void CPhysicsWorld2D::SayGoodbye(b2Joint* joint)
{
    if (auto* constraint = GetUserObject<CConstraint2D>(*joint))
    {
        constraint->m_joint = nullptr;
    }
}
