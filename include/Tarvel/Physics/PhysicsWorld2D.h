#pragma once

#include <Tarvel/Containers.h>
#include <Tarvel/Handle.h>
#include <Tarvel/Singleton.h>

#include <SFML/Graphics/Rect.hpp>
#include <box2d/b2_world.h>

class CEntity;
class CRigidBody2DComponent;

/// The Box2D world, without gravity and in world units. It turns Box2D's callbacks into events for the entities.
class TARVEL_API CPhysicsWorld2D : public CSingleton<CPhysicsWorld2D>,
                                   public b2ContactListener,
                                   public b2ContactFilter,
                                   private b2DestructionListener
{
public:
    CPhysicsWorld2D();
    ~CPhysicsWorld2D() override;

    /// Simulates dt seconds, then syncs every registered body with its entity, in the order of registration.
    /// A call from inside a step, as from a contact handler, is reported and does nothing.
    void Step(float dt);

    /// Both take constant time, and ignore null and repeated calls.
    void RegisterBody(CRigidBody2DComponent* component);
    void UnregisterBody(CRigidBody2DComponent* component);

    /// At once, or at the end of the step when called during it.
    void DestroyBody(b2Body* body);

    /// Never null. The user data of its bodies, fixtures and joints is the engine's: leave it 0 on your own.
    b2World* GetWorld() { return &m_world; }

    /// Appends the entity of each solid fixture near the box whose mask bits meet the mask.
    void GetBodiesInBox(geVector<CHandle<CEntity>>& entities, const sf::Rect<float>& box, std::uint32_t mask) const;

    /// Contacts that end outside the step, as they do when a body is destroyed, send nothing.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// Asks both entities, unless a sensor is involved. The fixtures' filter bits are not consulted.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

private:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* /*fixture*/) override {}

    void SendContactEvents(b2Contact& contact, std::uint32_t phase) const;
    void RemoveVacantSlots();

    b2World m_world{b2Vec2(0.0f, 0.0f)};
    bool m_inStep = false;
    /// From the start of the simulation to the end of the sync.
    bool m_stepping = false;

    /// Each component knows its slot, and leaves it null.
    geVector<CRigidBody2DComponent*> m_bodies;
    bool m_hasVacantSlots = false;

    geVector<b2Body*> m_doomedBodies;
};
