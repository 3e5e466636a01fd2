/*
 * Turns the signals of an input terminal into movement, aim, shots and animation for a character.
 * SetTerminal has to come before the first living step, which otherwise reports the lack once and
 * does nothing. The weapons are private copies that are never spawned, so this component starts
 * and steps them itself. A picked up weapon takes the place of the default one until its ammo is
 * gone. After Die the steps only count down the death animation and then unspawn the entity.
 */
#include <Tarvel/Components/CharacterComponent.h>

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/Components/RigidBody2DComponent.h>
#include <Tarvel/Components/WeaponComponent.h>
#include <Tarvel/Diagnostics.h>
#include <Tarvel/EntitySystem.h>
#include <Tarvel/InputTerminal.h>
#include <Tarvel/Sound/SoundManager.h>

#include "Core/Math.h"

#include <glm/geometric.hpp>

#include <utility>

TARVEL_REGISTER(CCharacterComponent)
{
    TARVEL_ATTRIBUTE(m_defaultWeaponArch);
}

namespace
{
/// World units per second for each unit of an axis, which runs from -100 to 100.
constexpr float kSpeedPerAxisUnit = 15.0f / 256.0f;

// Copies the source and gives the copy its own id. OnAddToWorld is called by hand because the copy
// is not spawned; it fills the ammo and creates the fire sound, so SetCarrier, which moves that
// sound to the carrier, has to follow it.
std::unique_ptr<CEntity> MakeCarriedWeapon(const CEntity& source, const CHandle<CEntity>& carrier)
{
    auto entity = std::make_unique<CEntity>(source);
    entity->RegenerateId();
    if (auto* weapon = entity->GetComponent<CWeaponComponent>())
    {
        weapon->OnAddToWorld();
        weapon->SetCarrier(carrier);
    }
    return entity;
}
} // namespace

void CCharacterComponent::RegisterUpdaters()
{
    using Self = CCharacterComponent;
    RegisterUpdater<&Self::NeedUpdate, &Self::UpdatePrePhys>(this);
    RegisterUpdater<&Self::NeedUpdate, &Self::UpdatePostPhys>(this, CEntityUpdater::UpdateType::PostPhys);
}

void CCharacterComponent::RegisterEvents()
{
    RegisterHandler<&CCharacterComponent::OnSafeAreaEvent>(this);
}

void CCharacterComponent::OnAddToWorld()
{
    if (CArchetype* archetype = CArchetype::Find(m_defaultWeaponArch); TARVEL_CHECK(archetype, "Oopsy daisy"))
    {
        m_defaultWeapon = MakeCarriedWeapon(archetype->GetEntity(), GetEntity());
    }
    FaceAim();
    m_dying = false;
    m_reportedNoTerminal = false;
}

void CCharacterComponent::OnRemoveFormWorld()
{
    m_defaultWeapon.reset();
    m_pickedWeapon.reset();
}

// Needs a terminal that is not null. The addresses of its signals are kept and read in every
// living step, so the terminal has to outlive its use here.
void CCharacterComponent::SetTerminal(const CInputTerminal* terminal)
{
    constexpr auto kCurrent = CInputTerminal::ESignalType::Current;
    m_terminal = terminal;
    m_moveLeftRight = &terminal->GetFloatInputSignal("move_leftright", kCurrent);
    m_moveUpDown = &terminal->GetFloatInputSignal("move_updown", kCurrent);
    m_aimLeftRight = &terminal->GetFloatInputSignal("aim_leftright", kCurrent);
    m_aimUpDown = &terminal->GetFloatInputSignal("aim_updown", kCurrent);
    m_fireSignal = &terminal->GetBoolInputSignal("fire", kCurrent);
}

void CCharacterComponent::PickupWeapon(const CHandle<CEntity>& weaponEntity)
{
    if (!weaponEntity.IsValid())
    {
        return;
    }
    // Copies before unspawning, as the source is still read here. The copy starts with full
    // initial ammo, whatever the source had left, and replaces any weapon picked up earlier.
    m_pickedWeapon = MakeCarriedWeapon(*weaponEntity.Get(), GetEntity());
    CEntitySystem::GetInstance()->UnSpawnEntity(weaponEntity);
    if (const auto* weapon = m_pickedWeapon->GetComponent<CWeaponComponent>())
    {
        TraceImpl(">>> Picked up %s", weapon->m_name.c_str());
    }
}

void CCharacterComponent::Die()
{
    m_dying = true;
    // PlayTimedState leaves the timer alone when there is no sprite. Zeroing it first makes such a
    // character vanish in the next step instead of waiting out an older animation.
    m_stateTimer = 0.0f;
    PlayTimedState("death");
}

bool CCharacterComponent::OnSafeAreaEvent(CSafeAreaEvent* event)
{
    m_insideSafeArea = event->m_inSafeArea;
    return true;
}

void CCharacterComponent::UpdatePrePhys(float dt)
{
    if (m_dying)
    {
        m_stateTimer -= dt;
        if (m_stateTimer <= 0.0f)
        {
            CEntitySystem::GetInstance()->UnSpawnEntity(GetEntity());
        }
        return;
    }
    if (!m_terminal)
    {
        // The cause is the spawn, not the step.
        if (!std::exchange(m_reportedNoTerminal, true))
        {
            TARVEL_FAIL("Error: no terminal set. Did you try to add the character directly from%32sarchetype?", "");
        }
        return;
    }

    if (ISoundManager* sounds = ISoundManager::GetInstance())
    {
        sounds->Update(GetOwner()->GetPos());
    }
    if (auto* body = GetOwner()->GetComponent<CRigidBody2DComponent>())
    {
        // A full axis of 100 gives 100 * 15 / 256, about 5.86 units per second. The two axes are
        // not normalised together, so a full diagonal reaches about 8.29.
        body->SetLinearVelocity(glm::vec2(*m_moveLeftRight, *m_moveUpDown) * kSpeedPerAxisUnit);
    }
    // Runs before the aim is read, so a shot goes in the direction left by the previous step.
    UpdateWeapon(dt);
    // A centred stick keeps the last direction. It also has no length to normalise by.
    if (const glm::vec2 aim(*m_aimLeftRight, *m_aimUpDown); aim != glm::vec2(0.0f))
    {
        m_aimDir = glm::normalize(aim);
        FaceAim();
    }
    UpdateAnimation(dt);
}

void CCharacterComponent::UpdateWeapon(float dt)
{
    CEntity* carried = m_pickedWeapon ? m_pickedWeapon.get() : m_defaultWeapon.get();
    auto* weapon = carried ? carried->GetComponent<CWeaponComponent>() : nullptr;
    if (!weapon)
    {
        return;
    }
    weapon->UpdatePrePhys(dt);
    // In a safe area the fire signal sends a punch event instead, which costs no ammo and ignores
    // the weapon's cooldown.
    if (*m_fireSignal && m_insideSafeArea)
    {
        CPunchEventEvent punch;
        GetOwner()->SendEvent(&punch);
        PlayTimedState("push");
    }
    else if (*m_fireSignal)
    {
        Shoot(*weapon);
    }
}

void CCharacterComponent::Shoot(CWeaponComponent& weapon)
{
    if (weapon.Fire(GetOwner()->GetPos(), m_aimDir, GetOwner()->GetId(), m_terminal->GetJoystickId()))
    {
        PlayTimedState("shoot");
    }
    // Checked even when Fire refused. A picked up weapon with one round goes to 0 and is dropped
    // in the same step, while an unlimited one that starts at 0 goes to -1 with its first shot and
    // is kept.
    if (weapon.m_ammo == 0 && m_pickedWeapon)
    {
        // The weapon lives inside m_pickedWeapon, so its name is read before the reset, and
        // nothing may use the reference after it.
        TraceImpl(">>> Dropped %s", weapon.m_name.c_str());
        m_pickedWeapon.reset();
    }
    else if (weapon.m_ammo == 0)
    {
        // The default weapon never runs dry.
        weapon.m_ammo = 1;
    }
}

void CCharacterComponent::FaceAim()
{
    GetOwner()->SetAngle(std::atan2(m_aimDir.y, m_aimDir.x) * kRadiansToDegrees);
}

void CCharacterComponent::UpdateAnimation(float dt)
{
    // Stand and walk wait until a timed state such as a shot has run out.
    if (m_stateTimer > 0.0f)
    {
        m_stateTimer -= dt;
    }
    else if (auto* sprite = GetOwner()->GetComponent<CGfxAndSoundComponent>())
    {
        sprite->SetState(*m_moveUpDown == 0.0f && *m_moveLeftRight == 0.0f ? "stand" : "walk");
    }
}

void CCharacterComponent::PlayTimedState(const char* name)
{
    if (auto* sprite = GetOwner()->GetComponent<CGfxAndSoundComponent>())
    {
        sprite->SetState(name);
        // An unknown state name gives a duration of 0, so UpdateAnimation can replace it at once.
        m_stateTimer = sprite->GetCurrentStateDuration();
    }
}
