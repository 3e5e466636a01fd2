/*
 * Lets a projectile collide only with walls and with characters other than its owner, deals its
 * damage to a character it touches, and unspawns it on contact.
 */
#include <Tarvel/Components/ProjectileComponent.h>

#include <Tarvel/Components/CharacterComponent.h>
#include <Tarvel/Components/RigidBody2DComponent.h>
#include <Tarvel/EntitySystem.h>

TARVEL_REGISTER(CProjectileComponent) {}

namespace
{
bool IsWall(const CEntity& entity)
{
    const auto* body = entity.GetComponent<CRigidBody2DComponent>();
    // Both tests count: a static body that was given a mass of its own is not a wall.
    return body && body->GetBodyType() == EBodyType2D::Static && body->GetMass() == 0.0f;
}
} // namespace

void CProjectileComponent::RegisterEvents()
{
    RegisterHandler<&CProjectileComponent::OnContactPhysicsEvent>(this);
    RegisterHandler<&CProjectileComponent::OnShouldCollideEvent>(this);
}

bool CProjectileComponent::OnContactPhysicsEvent(CContactPhysicsEvent* event)
{
    if (CEntity* other = event->m_other.Get(); other && other->GetComponent<CCharacterComponent>())
    {
        CDamageEvent damage;
        damage.m_amount = m_hitDamage;
        other->SendEvent(&damage);
    }
    // Runs for every contact, also when the other entity is already gone or takes no damage.
    CEntitySystem::GetInstance()->UnSpawnEntity(GetEntity());
    return true;
}

bool CProjectileComponent::OnShouldCollideEvent(CShouldCollideEvent* event)
{
    const CEntity* other = event->m_other.Get();
    if (!other)
    {
        return false;
    }
    // The owner is ruled out first, so a shot leaves the shooter without hitting him. Anything
    // that is neither wall nor character is passed through.
    event->m_shouldCollide =
        other->GetId() != m_ownerId && (IsWall(*other) || other->GetComponent<CCharacterComponent>());
    return true;
}
