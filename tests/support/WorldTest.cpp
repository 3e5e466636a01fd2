#include "support/WorldTest.h"

#include <Tarvel/Database.h>
#include <Tarvel/FixedStep.h>
#include <Tarvel/GameTime.h>
#include <Tarvel/UpdaterManager.h>

std::string EntityXml(const std::string& attributes, const std::string& components)
{
    return "<CEntity " + attributes + "><m_components>" + components + "</m_components></CEntity>";
}

std::string ArchetypeXml(const std::string& name, const std::string& components, const std::string& attributes)
{
    return "<CArchetype m_archetypeName='" + name + "'><m_entityAsTemplate " + attributes + "><m_components>" +
           components + "</m_components></m_entityAsTemplate></CArchetype>";
}

std::string LayerXml(const std::string& name, const std::string& entities, const std::string& attributes)
{
    return "<CLayer mName='" + name + "' " + attributes + "><mEntities>" + entities + "</mEntities></CLayer>";
}

void CWorldTest::WriteLevel(const std::vector<std::pair<std::string, std::string>>& layers) const
{
    std::string list;
    for (const auto& [entry, xml] : layers)
    {
        list += "<geStringWrapper value='" + entry + "'/>";
        if (!xml.empty())
        {
            m_sandbox.Write("world/level0/" + entry + ".xml", xml);
        }
    }
    m_sandbox.Write("world/level0/layer_list.xml",
                    "<CWorld mXGridIsoCoefs='1,0,0' mYGridIsoCoefs='0,1,0'><m_layerList>" + list +
                        "</m_layerList></CWorld>");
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

void CWorldTest::Step(int count)
{
    CGameTime& time = *CGameTime::GetInstance();
    if (time.GetTimeStep(CGameTime::ETimerType::Game) == 0.0f)
    {
        time.SetUpdater([](CGameTime::ETimerType& type, float& step) {
            type = CGameTime::ETimerType::Game;
            step = CFixedStep::kStepSeconds;
        });
    }
    for (int i = 0; i < count; ++i)
    {
        time.UpdateTimers();
        CUpdaterManager::GetInstance()->Update(CFixedStep::kStepSeconds);
        World().Update(CFixedStep::kStepSeconds);
    }
}
