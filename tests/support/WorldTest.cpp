/*
 * Writes a level into the sandbox, one XML file per layer and a list naming them, and loads it
 * after the databases.
 */
#include "support/WorldTest.h"

#include <Tarvel/Database.h>

void CWorldTest::WriteLevel(const std::vector<std::pair<std::string, std::string>>& layers) const
{
    std::vector<std::string> entries;
    for (const auto& [entry, xml] : layers)
    {
        // A layer without XML is still listed, so the list can name a file that isn't there.
        entries.push_back(entry);
        if (!xml.empty())
        {
            m_sandbox.Write("world/level0/" + entry + ".xml", xml);
        }
    }
    m_sandbox.Write("world/level0/layer_list.xml", LayerListXml(entries));
}

void CWorldTest::Load()
{
    CDatabaseCollection::GetInstance()->LoadAllDatabases();
    World().Load("level0");
}

void CWorldTest::LoadEntities(const std::string& entities) const
{
    WriteLevel({{"main_LD", LayerXml("main_LD", entities)}});
    Load();
}
