/*
 * Turns what a test does in the editor into mouse and key events for the "default" context, and
 * reads the outcome back from the history and the level. ClickOn works through ClickAt, Drag and
 * MoveTo, so a click is a drag of no length. The helpers keep no state between calls, and those
 * that send input or read results need the game running.
 */
#include "EditorTest.h"

#include <Tarvel/Components/GfxAndSoundComponent.h>

using namespace Rocket::Core;

CEditorTest::CEditorTest()
{
    m_sandbox.CopySampleData("UI");
}

void CEditorTest::WriteMainLayer(const std::string& entities) const
{
    WriteLevel({{"main_LD", LayerXml("main_LD", entities)}});
}

Element& CEditorTest::Get(const char* id)
{
    Element* element = GetContext("default")->GetDocument(0)->GetElementById(id);
    return element ? *element : throw std::runtime_error(std::string("there is no element ") + id);
}

ElementList CEditorTest::Rows(const char* grid)
{
    ElementList rows;
    Get(grid).GetElementsByTagName(rows, "datagridrow");
    return rows;
}

Element& CEditorTest::Field(const Element& row)
{
    // The row's first child is the cell and the cell's first child its content, so both must exist
    // by now.
    return *row.GetFirstChild()->GetFirstChild();
}

glm::ivec2 CEditorTest::PointOf(float x, float y)
{
    return glm::ivec2(glm::vec2(kWidth / 2, kHeight / 2) + glm::vec2(x, y));
}

void CEditorTest::MoveTo(glm::ivec2 point, int modifiers)
{
    GetContext("default")->ProcessMouseMove(point.x, point.y, modifiers);
}

void CEditorTest::Drag(glm::ivec2 from, glm::ivec2 to, int modifiers)
{
    Context& context = *GetContext("default");
    // The button events carry no position, so the pointer has to be moved before the press and
    // again before the release.
    MoveTo(from, modifiers);
    context.ProcessMouseButtonDown(0, modifiers);
    MoveTo(to, modifiers);
    context.ProcessMouseButtonUp(0, modifiers);
}

void CEditorTest::ClickAt(glm::ivec2 point, int modifiers)
{
    Drag(point, point, modifiers);
}

void CEditorTest::ClickOn(const Element& element)
{
    ClickAt({static_cast<int>(element.GetAbsoluteLeft() + element.GetClientWidth() / 2),
             static_cast<int>(element.GetAbsoluteTop() + element.GetClientHeight() / 2)});
}

void CEditorTest::Press(Input::KeyIdentifier key, int modifiers)
{
    GetContext("default")->ProcessKeyDown(key, modifiers);
    // Without the release, a later press of Control+C or Delete would count as the repeat of a
    // held key and do nothing.
    GetContext("default")->ProcessKeyUp(key, modifiers);
}

std::vector<std::string> CEditorTest::HistoryNames()
{
    std::vector<std::string> names;
    // Tests before it decrements, so the unsigned index stays in range: 3 operations give 2, 1, 0,
    // and none give no pass. Undone operations are listed too.
    for (std::uint64_t index = History().GetOperationCount(); index-- > 0;)
    {
        names.emplace_back(History().GetOperation(index).name);
    }
    return names;
}

bool CEditorTest::IsSelected(std::uint64_t id)
{
    const CEntity* entity = Find(id);
    // Any colour but white counts as the highlight, so the entity needs a CGfxAndSoundComponent
    // that is white while not selected.
    return entity && entity->GetComponent<CGfxAndSoundComponent>()->GetColor() != sf::Color::White;
}

std::vector<std::pair<std::string, glm::vec3>> CEditorTest::Contents(const char* layer)
{
    std::vector<std::pair<std::string, glm::vec3>> contents;
    for (const auto& entity : World().GetLayerByName(layer)->GetEntities())
    {
        contents.emplace_back(entity->GetArchetypeName(), entity->GetPos());
    }
    return contents;
}
