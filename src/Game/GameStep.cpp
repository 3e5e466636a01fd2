/*
 * Turns elapsed time into fixed simulation steps and lets players join within them. Frame runs as
 * many updates as are due, perhaps none, then draws once with the fraction that lies between
 * steps. Update advances the timers, handles joins, runs the updaters and the world, and finally
 * clears the inputs that were new. Input events arrive between frames, so a new press is seen by
 * the first step that follows it and by no later one.
 */
#include <Tarvel/Game.h>

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/CharacterComponent.h>
#include <Tarvel/EntitySystem.h>
#include <Tarvel/GameTime.h>
#include <Tarvel/Profiler.h>
#include <Tarvel/UpdaterManager.h>
#include <Tarvel/World.h>

#include "Game/EditorInterface.h"

#include <SFML/Window/Keyboard.hpp>

namespace
{
constexpr const char* kPlayerArchetype = "Guy";
} // namespace

void CGame::Frame(std::chrono::milliseconds now)
{
    TARVEL_PROFILE("CGame::Frame");
    for (int steps = m_fixedStep.Advance(now); steps > 0; --steps)
    {
        Update(CFixedStep::kStepSeconds);
    }
    CWorld::GetInstance()->Draw(m_fixedStep.GetAlpha());
    if (m_editor)
    {
        m_editor->DrawSelectionRect();
    }
}

void CGame::Update(float dt)
{
    TARVEL_PROFILE("CGame::Update");
    CGameTime::GetInstance()->UpdateTimers();
    HandlePlayerJoin();
    // This reads the key's present state, not an event, so a held key acts in every step.
    if (sf::Keyboard::isKeyPressed(sf::Keyboard::R))
    {
        CSimpleProfiler::Clear();
    }
    if (sf::Keyboard::isKeyPressed(sf::Keyboard::P))
    {
        m_frameStatsRequested = true;
    }

    // Saved before the updaters and the world can move the camera, so that interpolation spans
    // just this step.
    m_previousCameraCenter = m_cameraCenter;
    CUpdaterManager::GetInstance()->Update(dt);
    CWorld::GetInstance()->Update(dt);
    // With three steps due, only the first sees a new press. With none due, the press waits for
    // the next frame.
    for (auto& [index, terminal] : m_terminals)
    {
        terminal.ClearNewInputs();
    }
}

void CGame::HandlePlayerJoin()
{
    for (int index = 0; index < kMaxPlayers; ++index)
    {
        // Does nothing when the terminal exists, so the joystick of the same index is bound only
        // once and a later binding survives.
        const auto [entry, isNew] = m_terminals.try_emplace(index);
        CInputTerminal& terminal = entry->second;
        if (isNew)
        {
            terminal.BindJoystickId(index);
        }
        // The handle is invalid both before the first join and after the player's entity has gone,
        // so the same signal also brings a player back.
        if (terminal.GetBoolInputSignal("spawn", CInputTerminal::ESignalType::New) && !GetPlayer(index).IsValid())
        {
            SpawnPlayer(index);
        }
    }
}

void CGame::SpawnPlayer(int index)
{
    CArchetype* archetype = CArchetype::Find(kPlayerArchetype);
    if (!TARVEL_CHECK(archetype, "No player can join: there is no archetype named %s", kPlayerArchetype))
    {
        return;
    }
    const CHandle<CEntity>& player = m_players[index] =
        CEntitySystem::GetInstance()->SpawnFromArchetype(glm::vec3(0.0f), archetype, false, nullptr, false);
    // A failed spawn or an archetype without this component leaves the player without a terminal.
    // HandlePlayerJoin creates the terminal before it calls this method.
    if (auto* character = player.IsValid() ? player->GetComponent<CCharacterComponent>() : nullptr)
    {
        character->SetTerminal(GetInputTerminal(index));
    }
}
