#pragma once

#include "support/EngineTest.h"

#include <Tarvel/EntitySystem.h>
#include <Tarvel/World.h>

/// An engine that a test gives a level and steps by hand.
class CWorldTest : public CEngineTest
{
protected:
    /// Writes the list of "level0", whose projection keeps x and y and drops z, and each layer's file. A layer is
    /// its list entry and its XML; empty XML writes no file.
    void WriteLevel(const std::vector<std::pair<std::string, std::string>>& layers) const;

    /// Loads the databases and "level0".
    static void Load();

    /// Writes and loads a level whose one layer, "main_LD", holds these entities.
    void LoadEntities(const std::string& entities = {}) const;

    /// Runs fixed steps as the game does.
    static void Step(int count = 1) { StepWorld(count); }

    static CWorld& World() { return *CWorld::GetInstance(); }
    static CEntitySystem& Entities() { return *CEntitySystem::GetInstance(); }

    /// Null when no entity is entered under the id.
    static CEntity* Find(std::uint64_t id) { return Entities().GetEntity(id).Get(); }
};
