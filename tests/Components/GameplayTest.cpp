/*
 * Builds the small game that the gameplay tests share: the constructor writes the input bindings
 * and starts recording events, and Start writes the archetypes, loads the level and makes the
 * terminal. Start must come before any spawn, because the archetypes and the terminal do not exist
 * until then. The remaining helpers spawn entities and read back angles, velocities, shots and
 * recorded events.
 */
#include "Components/GameplayTest.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/CharacterComponent.h>
#include <Tarvel/Components/ProjectileComponent.h>
#include <Tarvel/Components/RigidBody2DComponent.h>
#include <Tarvel/Layer.h>
#include <Tarvel/Sound/SoundManager.h>

#include <cmath>

CGameplayTest::CGameplayTest()
{
    WriteDatabase("ActionMap", "<CActionMap mName='default'><mInputs>"
                               "<CInput mInputName='btn:x' mActionName='fire'/>"
                               "<CInput mInputName='joy1:xaxis' mActionName='move_leftright'/>"
                               "<CInput mInputName='joy1:yaxis' mActionName='move_updown'/>"
                               "<CInput mInputName='joy2:xaxis' mActionName='aim_leftright'/>"
                               "<CInput mInputName='joy2:yaxis' mActionName='aim_updown'/>"
                               "</mInputs></CActionMap>");
    // The listener holds its own shared pointer to the list, so the list lives as long as the
    // listener does, even past the fixture. Amounts are written by std::to_string with six
    // decimals: 25 becomes "CDamageEvent 25.000000".
    CEventListener::RegisterListener([events = m_events](CBaseEvent* event) {
        if (event->GetTypeId() == CDamageEvent::GetStaticTypeId())
        {
            events->push_back("CDamageEvent " + std::to_string(static_cast<CDamageEvent*>(event)->m_amount));
        }
        else if (event->GetTypeId() == CPunchEventEvent::GetStaticTypeId())
        {
            events->emplace_back("CPunchEventEvent");
        }
    });
}

void CGameplayTest::Start(const std::string& entities)
{
    const std::string wall = "<CRigidBody2DComponent><m_collisionShapes><CCollisionBox2D m_size='1,1'/>"
                             "</m_collisionShapes></CRigidBody2DComponent>";
    // The strings are read here, so a change to m_gun or the others after Start has no effect on
    // the archetypes.
    WriteDatabase("Archetype", ArchetypeXml("Hero", Body(2, 0.3f) + m_hero) + ArchetypeXml("Gun", m_gun) +
                                   ArchetypeXml("Shotgun", Body(1, 0.4f) + m_shotgun) +
                                   ArchetypeXml("Shot", Body(2, 0.1f) + m_shot) + ArchetypeXml("Crate", Body(2, 0.4f)) +
                                   ArchetypeXml("Wall", wall));
    LoadEntities(entities);
    ISoundManager::InitSingleton();
    m_terminal = std::make_unique<CInputTerminal>();
}

CHandle<CEntity> CGameplayTest::SpawnHero(const glm::vec3& position)
{
    const CHandle<CEntity> hero =
        Entities().SpawnFromArchetype(position, CArchetype::Find("Hero"), false, nullptr, false);
    // The terminal is set before the hero's first step, or that step would report that there is
    // none. The hero gets a plain pointer, and the fixture keeps ownership.
    hero->GetComponent<CCharacterComponent>()->SetTerminal(m_terminal.get());
    Step();
    return hero;
}

CHandle<CEntity> CGameplayTest::Spawn(const char* archetype, const glm::vec3& position)
{
    return Entities().SpawnFromArchetype(position, CArchetype::Find(archetype), false, nullptr, false);
}

std::vector<CEntity*> CGameplayTest::GetShots()
{
    std::vector<CEntity*> shots;
    for (const std::unique_ptr<CEntity>& entity : World().GetRuntimeLayer()->GetEntities())
    {
        if (entity->IsSpawned() && entity->GetComponent<CProjectileComponent>())
        {
            shots.push_back(entity.get());
        }
    }
    return shots;
}

std::vector<std::string> CGameplayTest::TakeEvents()
{
    // Empties the list itself and leaves the pointer alone, so the listener goes on writing to the
    // same list.
    return std::exchange(*m_events, {});
}

std::string CGameplayTest::Body(int bodyType, float radius)
{
    return "<CRigidBody2DComponent m_bodyType='" + std::to_string(bodyType) +
           "'><m_collisionShapes><CCollisionCircle2D m_radius='" + std::to_string(radius) +
           "'/></m_collisionShapes></CRigidBody2DComponent>";
}

float CGameplayTest::AngleTo(const CEntity& entity, float degrees)
{
    // The remainder takes the shorter way round: 350 against 0 gives -10, and -180 against 180
    // gives 0.
    return std::remainder(entity.GetAngle() - degrees, 360.0f);
}

glm::vec2 CGameplayTest::GetVelocity(const CEntity& entity)
{
    return entity.GetComponent<CRigidBody2DComponent>()->GetLinearVelocity();
}
