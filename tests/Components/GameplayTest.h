#pragma once

#include "support/WorldTest.h"

#include <Tarvel/InputTerminal.h>

/// A level with heroes that carry a gun firing shots, a shotgun and a crate to pick up or shoot at, and walls; and
/// a terminal, bound as the sample's is, to play a hero with.
class CGameplayTest : public CWorldTest
{
protected:
    static constexpr int kSecond = 20;

    /// The archetypes may be changed before Start.
    CGameplayTest();

    /// Loads the databases and a level of these entities.
    void Start(const std::string& entities = {});

    /// Spawns a hero that the terminal plays.
    CHandle<CEntity> SpawnHero(const glm::vec3& position = glm::vec3(0.0f));

    /// Built at once, and entered at the next step.
    static CHandle<CEntity> Spawn(const char* archetype, const glm::vec3& position);

    /// Degrees from that angle to the entity's, between -180 and 180.
    static float AngleTo(const CEntity& entity, float degrees);

    static glm::vec2 GetVelocity(const CEntity& entity);

    /// An unspawned entity's handles read null.
    static bool IsSpawned(const CHandle<CEntity>& entity) { return entity.IsValid() && entity->IsSpawned(); }

    /// The shots in the world.
    static std::vector<CEntity*> GetShots();

    /// The events of these classes that reached any entity since the last call, by class name.
    std::vector<std::string> TakeEvents();

    /// XML of a rigid body with one circle.
    static std::string Body(int bodyType, float radius);

    std::string m_gun = "<CWeaponComponent m_name='Gun' m_projArch='Shot'/>";
    std::string m_shotgun = "<CWeaponComponent m_name='Shotgun' m_projArch='Shot' m_projCount='3' m_initialAmmo='3'/>";
    std::string m_shot = "<CProjectileComponent/>";
    std::string m_hero = "<CCharacterComponent m_defaultWeaponArch='Gun'/>";
    std::unique_ptr<CInputTerminal> m_terminal;

private:
    std::shared_ptr<std::vector<std::string>> m_events = std::make_shared<std::vector<std::string>>();
};
