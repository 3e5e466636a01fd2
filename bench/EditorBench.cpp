#include "bench/BenchData.h"
#include "bench/Case.h"
#include "bench/EditorUi.h"
#include "harness/DataFiles.h"
#include "harness/Sandbox.h"

#include <Tarvel/EntitySystem.h>
#include <Tarvel/Game.h>
#include <Tarvel/World.h>

#include <Rocket/Core.h>
#include <SFML/OpenGL.hpp>

#include <array>

using namespace Rocket::Core;

namespace
{
constexpr int kArchetypes = 200;

/// The sprites of the archetypes added to the sample's, in turn.
constexpr std::array kResourceSets{"Crate", "Sign", "Pillar", "Tree", "Crystal", "Brazier", "Wall", "Tower"};

/// Each button shows and hides the panel after it.
constexpr std::array kPanels{std::pair("archetypes_btn", "archbrowser"), std::pair("layers_btn", "layers"),
                             std::pair("history_btn", "history")};

/// Halfway between two steps, so that the sprites interpolate their positions.
constexpr float kAlpha = 0.5f;

int CountArchetypes(const std::string& database)
{
    constexpr std::string_view kTag = "<CArchetype ";
    int count = 0;
    for (std::size_t at = database.find(kTag); at != std::string::npos; at = database.find(kTag, at + 1))
    {
        ++count;
    }
    return count;
}

/// The sample, with as many archetypes as the browser is to list.
void Prepare()
{
    const CSandbox& sandbox = GetSandbox();
    sandbox.CopySampleData();
    std::string database = sandbox.Read("databases/Archetype.xml");
    std::string added;
    for (int count = CountArchetypes(database); count < kArchetypes; ++count)
    {
        const char* resourceSet = kResourceSets[static_cast<std::size_t>(count) % kResourceSets.size()];
        added += ArchetypeXml(resourceSet + std::to_string(count),
                              std::string("<CGfxAndSoundComponent mResourceSet='") + resourceSet + "'/>");
    }
    database.insert(database.rfind("</m_items>"), added);
    sandbox.Write("databases/Archetype.xml", database);
}

Element& GetElement(const char* id)
{
    return *GetUserInterface().GetDocument(0)->GetElementById(id);
}

/// As the mouse does, which then rests over the level, where it points at nothing.
void Click(const Element& element)
{
    Context& context = GetUserInterface();
    context.ProcessMouseMove(static_cast<int>(element.GetAbsoluteLeft() + element.GetClientWidth() / 2),
                             static_cast<int>(element.GetAbsoluteTop() + element.GetClientHeight() / 2), 0);
    context.ProcessMouseButtonDown(0, 0);
    context.ProcessMouseButtonUp(0, 0);
    const Vector2i size = context.GetDimensions();
    context.ProcessMouseMove(size.x / 2, size.y / 2, 0);
    context.Update();
}

void ShowPanels(bool visible, benchmark::State& state)
{
    for (const auto& [button, panel] : kPanels)
    {
        if (GetElement(panel).IsVisible() != visible)
        {
            Click(GetElement(button));
        }
        if (GetElement(panel).IsVisible() != visible)
        {
            state.SkipWithError("A panel doesn't follow its button");
        }
    }
}

/// What a frame without input does besides its fixed steps: the user interface's update, the level's drawing and
/// the user interface's, in the size the game gave it.
void DrawIdleFrames(benchmark::State& state)
{
    Context& context = GetUserInterface();
    sf::RenderWindow& window = *CGame::GetInstance()->GetWindow();
    const glm::vec2 size = CGame::GetInstance()->GetConfiguredSize();
    for (auto _ : state)
    {
        window.clear();
        context.Update();
        CWorld::GetInstance()->Draw(kAlpha);
        window.setView(sf::View(sf::FloatRect(0.0f, 0.0f, size.x, size.y)));
        context.Render();
        glFinish();
    }
}

void PanelsOpen(benchmark::State& state)
{
    ShowPanels(true, state);
    DrawIdleFrames(state);
}

void PanelsHidden(benchmark::State& state)
{
    ShowPanels(false, state);
    DrawIdleFrames(state);
}

[[maybe_unused]] const bool kRegistered = RegisterCase({
    .name = "editor_idle_frame",
    .target = 1.5,
    .engine = PanelsOpen,
    .floor = PanelsHidden,
    .prepare = Prepare,
    .inGame = true,
});

} // namespace
