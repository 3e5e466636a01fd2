#pragma once

#include <Tarvel/Components/Component.h>
#include <Tarvel/Physics/ContactPhysicsEvent.h>
#include <Tarvel/Sound/Sound.h>

/// A gun. In a level its entity is a pickup; a character that touches it carries a copy and fires that.
class TARVEL_API CWeaponComponent : public CComponent
{
    TARVEL_HEAP_CLASS(CWeaponComponent, CComponent)

    /// Each projectile of a shot is an entity and a body that the shot builds at once.
    static constexpr int kMaxProjCount = 32;

    /// Spawns one fan of projectiles into the runtime layer; colours 0 to 3 are green, red, blue and yellow, and any
    /// other is white. False, with nothing changed, while cooling down, without ammunition, for a zero direction, and
    /// when the projectile's archetype is missing, which is reported.
    bool Fire(const glm::vec2& position, const glm::vec2& direction, std::uint64_t ownerId, int colourIndex);

    bool NeedUpdate() const { return m_cooldown > 0.0f; }
    void UpdatePrePhys(float dt) { m_cooldown -= dt; }

    bool OnContactPhysicsEvent(CContactPhysicsEvent* event);

    /// Fills the weapon and readies its sound. A character calls this on the weapons it carries.
    void OnAddToWorld() override;

    /// Holds the shot to its bounds, see CheckShot.
    bool OnLoadFinalized() override;

    /// A carried weapon never enters the world, so its shots are heard where the carrier is.
    void SetCarrier(const CHandle<CEntity>& carrier);

    geString m_name = "Peashooter";
    int m_ammo = -1;

    /// Seconds between shots.
    float m_fireDelay = 0.6f;
    geString m_projArch = "Bullet";

    /// World units per second.
    float m_projSpeed = 10.0f;
    /// Up to kMaxProjCount; below 1, a shot fires none.
    int m_projCount = 1;

    /// Degrees between the projectiles of one shot, any finite number. With an even count the aim lies between two,
    /// so a spread and that spread plus a full turn fan out differently: only two full turns more say nothing new.
    float m_projSpread = 10.0f;
    float m_damage = 50.0f;

    /// 0 or less is unlimited.
    int m_initialAmmo = -1;
    geString m_fireSoundPath;

    /// From 0 to 1.
    float m_fireSoundVol = 1.0f;

protected:
    void RegisterUpdaters() override;
    void RegisterEvents() override;

private:
    /// Reports a count above its bound, a speed out of its bounds or a spread that isn't finite, and holds it to them:
    /// as it is read and, for a value that code has set, at the next shot.
    void CheckShot();

    void Launch(CEntity& projectile, float radians, std::uint64_t ownerId, int colourIndex) const;

    float m_cooldown = 0.0f;
    std::unique_ptr<ISound> m_fireSound;
    bool m_reportedNoProjectile = false;
};
