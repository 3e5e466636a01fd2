#pragma once

#include <Tarvel/Components/Component.h>

class CGfxAndSoundComponent;
class CInputTerminal;
class CWeaponComponent;

/// A player's character: in every step it reads its terminal, moves, aims, fires and picks its animation, and it is
/// where sounds are heard from. It carries its weapons as private entities that never enter the world.
class TARVEL_API CCharacterComponent : public CComponent
{
    TARVEL_HEAP_CLASS(CCharacterComponent, CComponent)

    /// The terminal must not be null, and must stay where it is. A character without one does nothing, and reports that
    /// once each time it is spawned.
    void SetTerminal(const CInputTerminal* terminal);
    const CInputTerminal* GetTerminal() const { return m_terminal; }

    /// Takes a copy of the weapon, which serves until it is empty, and unspawns the original.
    void PickupWeapon(const CHandle<CEntity>& weaponEntity);

    /// Plays the state "death" and then unspawns. When to die is up to the game.
    void Die();

    bool OnSafeAreaEvent(CSafeAreaEvent* event);

    /// Always false: collisions are the rigid body's business.
    bool CheckCollision(glm::vec3& /*position*/, CGfxAndSoundComponent* /*gfx*/) const { return false; }

    bool NeedUpdate() const { return true; }
    void UpdatePrePhys(float dt);
    void UpdatePostPhys(float /*dt*/) {}

protected:
    void RegisterUpdaters() override;
    void RegisterEvents() override;
    void OnAddToWorld() override;
    void OnRemoveFormWorld() override;

private:
    void UpdateWeapon(float dt);
    void Shoot(CWeaponComponent& weapon);
    void FaceAim();
    void UpdateAnimation(float dt);
    void PlayTimedState(const char* name);

    const CInputTerminal* m_terminal = nullptr;
    const bool* m_fireSignal = nullptr;
    const float* m_moveUpDown = nullptr;
    const float* m_moveLeftRight = nullptr;
    const float* m_aimUpDown = nullptr;
    const float* m_aimLeftRight = nullptr;
    glm::vec2 m_aimDir{0.0f, 1.0f};

    geString m_defaultWeaponArch = "Handgun";
    std::unique_ptr<CEntity> m_defaultWeapon;
    std::unique_ptr<CEntity> m_pickedWeapon;
    bool m_insideSafeArea = false;
    bool m_reportedNoTerminal = false;

    /// Seconds left of "shoot", "push" or "death".
    float m_stateTimer = 0.0f;
    bool m_dying = false;
};
