#pragma once

#include <Tarvel/Components/Component.h>
#include <Tarvel/Physics/ContactPhysicsEvent.h>

/// A shot. It passes through everything but walls and characters other than its shooter, and vanishes at its first
/// contact, sending a character that it hits a CDamageEvent.
class TARVEL_API CProjectileComponent : public CComponent
{
    TARVEL_HEAP_CLASS(CProjectileComponent, CComponent)

    bool OnContactPhysicsEvent(CContactPhysicsEvent* event);
    bool OnShouldCollideEvent(CShouldCollideEvent* event);

    float m_hitDamage = 100.0f;

    /// The shooter's entity id; all ones for none.
    std::uint64_t m_ownerId = ~std::uint64_t{0};

protected:
    void RegisterEvents() override;
};
