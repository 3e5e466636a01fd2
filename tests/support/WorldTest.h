#pragma once

#include "support/EngineTest.h"

#include <Tarvel/EntitySystem.h>
#include <Tarvel/World.h>

/// XML for the files that tests write. `components` and `entities` are XML themselves.
std::string EntityXml(const std::string& attributes, const std::string& components = {});
std::string ArchetypeXml(const std::string& name, const std::string& components, const std::string& attributes = {});
std::string LayerXml(const std::string& name, const std::string& entities = {}, const std::string& attributes = {});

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
    static void Step(int count = 1);

    static CWorld& World() { return *CWorld::GetInstance(); }
    static CEntitySystem& Entities() { return *CEntitySystem::GetInstance(); }

    /// Null when no entity is entered under the id.
    static CEntity* Find(std::uint64_t id) { return Entities().GetEntity(id).Get(); }
};
