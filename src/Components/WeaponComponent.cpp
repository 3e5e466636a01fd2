/*
 * Fires shots of one or more projectiles, spread evenly around the aim, and keeps the weapon's
 * ammo, cooldown and fire sound. In the world the weapon is a pickup that gives itself to a
 * character on contact; the character then carries a copy and calls it directly. OnAddToWorld has
 * to run before Fire, as it fills the ammo. CheckShot holds the loaded numbers within limits, both
 * after loading and before each shot.
 */
#include <Tarvel/Components/WeaponComponent.h>

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/CharacterComponent.h>
#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/Components/ProjectileComponent.h>
#include <Tarvel/Components/RigidBody2DComponent.h>
#include <Tarvel/EntitySystem.h>
#include <Tarvel/Sound/SoundManager.h>

#include "Core/Math.h"
#include "Physics/Checks.h"

#include <algorithm>
#include <array>
#include <utility>

TARVEL_REGISTER(CWeaponComponent)
{
    TARVEL_ATTRIBUTE(m_name);
    TARVEL_ATTRIBUTE(m_fireDelay);
    TARVEL_ATTRIBUTE(m_projArch);
    TARVEL_ATTRIBUTE(m_projSpeed);
    TARVEL_ATTRIBUTE(m_projCount);
    TARVEL_ATTRIBUTE(m_projSpread);
    TARVEL_ATTRIBUTE(m_damage);
    TARVEL_ATTRIBUTE(m_initialAmmo);
    TARVEL_ATTRIBUTE(m_fireSoundPath);
    TARVEL_ATTRIBUTE(m_fireSoundVol);
}

namespace
{
/// Degrees: two full turns.
constexpr float kSpreadPeriod = 720.0f;

// Holds addresses because those are known at compile time, while SFML's colours may be set up only
// when the program starts.
constexpr std::array kPlayerColours{&sf::Color::Green, &sf::Color::Red, &sf::Color::Blue, &sf::Color::Yellow};

sf::Color GetPlayerColour(int index)
{
    // A negative index turns into a huge unsigned one, so -1 gets white just as 4 does.
    const auto slot = static_cast<std::size_t>(index);
    return slot < kPlayerColours.size() ? *kPlayerColours[slot] : sf::Color::White;
}
} // namespace

void CWeaponComponent::RegisterUpdaters()
{
    RegisterUpdater<&CWeaponComponent::NeedUpdate, &CWeaponComponent::UpdatePrePhys>(this);
}

void CWeaponComponent::RegisterEvents()
{
    RegisterHandler<&CWeaponComponent::OnContactPhysicsEvent>(this);
}

void CWeaponComponent::OnAddToWorld()
{
    m_ammo = m_initialAmmo;
    m_reportedNoProjectile = false;
    if (ISoundManager* sounds = ISoundManager::GetInstance())
    {
        m_fireSound = sounds->CreateSound(m_fireSoundPath.c_str());
        m_fireSound->SetEntity(GetEntity());
        m_fireSound->SetVolume(m_fireSoundVol);
        m_fireSound->SetRelativeToListener(false);
    }
}

bool CWeaponComponent::OnLoadFinalized()
{
    CheckShot();
    return true;
}

// Writes the corrected value back, so each bad value is reported once and later calls pass quietly
// until the data changes again.
void CWeaponComponent::CheckShot()
{
    // Only the upper end is held. A count of zero or less stays as it is and makes the loop in
    // Fire spawn nothing.
    if (const int count = std::min(m_projCount, kMaxProjCount); count != m_projCount)
    {
        TARVEL_FAIL("The weapon %s fires %d projectiles in a shot, and is held to %d", m_name.c_str(), m_projCount,
                    count);
        m_projCount = count;
    }
    // The velocity goes to the physics, which takes nothing larger.
    if (!IsUsable(m_projSpeed))
    {
        TARVEL_FAIL("The weapon %s fires its projectiles at %g units per second, and is held to 0", m_name.c_str(),
                    m_projSpeed);
        m_projSpeed = 0.0f;
    }
    if (!std::isfinite(m_projSpread))
    {
        TARVEL_FAIL("The weapon %s spreads its projectiles %g degrees apart, and is held to 0", m_name.c_str(),
                    m_projSpread);
        m_projSpread = 0.0f;
    }
}

void CWeaponComponent::SetCarrier(const CHandle<CEntity>& carrier)
{
    if (m_fireSound)
    {
        m_fireSound->SetEntity(carrier);
    }
}

bool CWeaponComponent::OnContactPhysicsEvent(CContactPhysicsEvent* event)
{
    if (auto* character = event->m_other.IsValid() ? event->m_other->GetComponent<CCharacterComponent>() : nullptr)
    {
        // PickupWeapon copies this entity and then unspawns it, so nothing of the weapon should be
        // used after the call.
        character->PickupWeapon(GetEntity());
    }
    return true;
}

// Returns true when a shot went off, which then costs one round however many projectiles it has. A
// refused call changes neither ammo nor cooldown.
bool CWeaponComponent::Fire(const glm::vec2& position, const glm::vec2& direction, std::uint64_t ownerId,
                            int colourIndex)
{
    // Ammo counts only for a weapon with a positive initial amount; any other is unlimited,
    // whatever m_ammo says. A zero direction has no angle to fire along.
    if ((m_initialAmmo > 0 && m_ammo <= 0) || m_cooldown > 0.0f || direction == glm::vec2(0.0f))
    {
        return false;
    }
    CArchetype* archetype = CArchetype::Find(m_projArch);
    if (!archetype)
    {
        // Held fire asks again in every step; the cause is the weapon's data.
        if (!std::exchange(m_reportedNoProjectile, true))
        {
            TARVEL_FAIL("The weapon %s has no projectile: there is no archetype named %s", m_name.c_str(),
                        m_projArch.c_str());
        }
        return false;
    }

    CheckShot();
    const float aim = std::atan2(direction.y, direction.x);
    // Each projectile is a whole or a half number of spreads from the aim, so two full turns more change no direction,
    // and a spread of any size gives angles that floats hold.
    const float spread = std::fmod(m_projSpread, kSpreadPeriod);
    for (int i = 0; i < m_projCount; ++i)
    {
        const CHandle<CEntity> projectile =
            CEntitySystem::GetInstance()->SpawnFromArchetype({position, 0.0f}, archetype, false, nullptr, false);
        // A projectile that fails to spawn is left out, and the others keep their angles.
        if (projectile.IsValid())
        {
            // Centres the fan on the aim. Three projectiles get the steps -1, 0 and 1; four get
            // -1.5, -0.5, 0.5 and 1.5, which at a spread of 10 degrees is from -15 to 15.
            const float stepsFromAim = static_cast<float>(i) - static_cast<float>(m_projCount - 1) * 0.5f;
            Launch(*projectile.Get(), aim + stepsFromAim * spread * kDegreesToRadians, ownerId, colourIndex);
        }
    }
    if (m_fireSound)
    {
        m_fireSound->Play(false);
    }
    // An unlimited weapon counts down too, from wherever its data starts.
    m_ammo = TruncateSaturated<int>(m_ammo - 1.0);
    // Set only after a shot, so holding fire during the cooldown does not prolong it.
    m_cooldown = m_fireDelay;
    return true;
}

void CWeaponComponent::Launch(CEntity& projectile, float radians, std::uint64_t ownerId, int colourIndex) const
{
    if (auto* component = projectile.GetComponent<CProjectileComponent>())
    {
        // The projectile compares this id with whatever it meets, so that it passes through its
        // shooter.
        component->m_ownerId = ownerId;
        component->m_hitDamage = m_damage;
    }
    if (auto* sprite = projectile.GetComponent<CGfxAndSoundComponent>())
    {
        sprite->SetColor(GetPlayerColour(colourIndex));
    }
    if (auto* body = projectile.GetComponent<CRigidBody2DComponent>())
    {
        // Cosine and sine give a direction of length 1, so the speed is the same at every angle:
        // 10 units at 90 degrees make about (0, 10).
        body->SetLinearVelocity(glm::vec2(std::cos(radians), std::sin(radians)) * m_projSpeed);
    }
}
