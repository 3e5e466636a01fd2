/*
 * Turns the document's mouse and keyboard events into edits. A left press on the game area with no
 * archetype picked starts a rectangle, moves stretch it, and the release selects what it covers;
 * the middle button pans the view in the same three steps. A click drops pending duplicates or
 * else places the picked archetype. Mouse positions stay in the interface's units until
 * ToScreenPlane converts them.
 */
#include "Editor/Editor.h"

#include <Tarvel/Game.h>
#include <Tarvel/History.h>
#include <Tarvel/World.h>

#include <glm/common.hpp>

using namespace Rocket::Core;

namespace
{
/// The element over the level, by its id and by its tag.
constexpr const char* kGameArea = "game";

// SFML's button numbers, in which 1 is the right button: CGame::ForwardEventToRocket passes them
// on unchanged.
constexpr int kLeftButton = 0;
constexpr int kMiddleButton = 2;

int GetInt(Event& event, const char* name)
{
    return event.GetParameter(name, 0);
}

glm::vec2 GetMouse(Event& event)
{
    return {static_cast<float>(GetInt(event, "mouse_x")), static_cast<float>(GetInt(event, "mouse_y"))};
}

bool TargetsGameArea(const Event& event)
{
    return event.GetTargetElement()->GetId() == kGameArea;
}
} // namespace

glm::vec2 CEditor::ToScreenPlane(const glm::vec2& point)
{
    const sf::View view = CGame::GetInstance()->GetGameView();
    // Shifts without scaling: in a view of 800 by 600, the point (400, 300) gives the view's
    // centre.
    return glm::vec2(view.getCenter().x, view.getCenter().y) + point -
           glm::vec2(view.getSize().x, view.getSize().y) * 0.5f;
}

void CEditor::OnKeyDown(Event& event)
{
    const int key = GetInt(event, "key_identifier");
    // Repeats end here, before the modifier is looked at, so pressing Ctrl while C is already held
    // duplicates nothing.
    if (!m_keysDown.insert(key).second)
    {
        return;
    }
    switch (key)
    {
    case Input::KI_ESCAPE:
        // Escape doesn't end a paste; a drop or undoing the duplication does.
        if (!m_pasting)
        {
            m_archetypeDialog.GetList().ClearSelection();
        }
        break;
    case Input::KI_DELETE:
        Delete();
        break;
    case Input::KI_C:
        if (GetInt(event, "ctrl_key") != 0)
        {
            Duplicate();
        }
        break;
    default:
        break;
    }
}

void CEditor::OnKeyUp(Event& event)
{
    m_keysDown.erase(GetInt(event, "key_identifier"));
}

void CEditor::ReleaseKeys()
{
    m_keysDown.clear();
}

void CEditor::OnMouseDown(Event& event)
{
    const int button = GetInt(event, "button");
    if (button == kMiddleButton)
    {
        m_panning = true;
        m_panAnchor = GetMouse(event);
    }
    else if (button == kLeftButton && !m_archetypeDialog.GetSelectedArchetype() && TargetsGameArea(event))
    {
        m_selecting = true;
        const glm::vec2 mouse = GetMouse(event);
        m_screenRect = sf::FloatRect(mouse.x, mouse.y, 0.0f, 0.0f);
    }
}

void CEditor::OnMouseUp(Event& event)
{
    if (!TargetsGameArea(event))
    {
        return;
    }
    const int button = GetInt(event, "button");
    if (button == kMiddleButton)
    {
        m_panning = false;
        m_panAnchor = glm::vec2(0.0f);
    }
    else if (button == kLeftButton)
    {
        // During a paste the press and release belong to the click that drops the duplicates, so
        // the rectangle is discarded.
        if (m_selecting && !m_pasting)
        {
            const glm::vec2 start = ToScreenPlane({m_screenRect.left, m_screenRect.top});
            // Only the corner needs converting: width and height are differences, which a shift
            // leaves alone.
            SelectInRect(GetInt(event, "shift_key") != 0,
                         sf::FloatRect(start.x, start.y, m_screenRect.width, m_screenRect.height));
        }
        m_selecting = false;
        m_screenRect = sf::FloatRect();
    }
}

void CEditor::OnMouseMove(Event& event)
{
    const glm::vec2 mouse = GetMouse(event);
    if (m_panning)
    {
        // The level follows the mouse.
        const glm::vec2 delta = m_panAnchor - mouse;
        // Moves on with every event, so that each one pans by its own step and not by the whole
        // drag again.
        m_panAnchor = mouse;
        CGame& game = *CGame::GetInstance();
        sf::View view = game.GetGameView();
        view.move(delta.x, delta.y);
        game.SetGameView(view);
    }

    if (m_selecting)
    {
        // Negative once the mouse is left of or above the start: from (300, 200) to (250, 260)
        // gives -50 by 60.
        m_screenRect.width = mouse.x - m_screenRect.left;
        m_screenRect.height = mouse.y - m_screenRect.top;
    }
    if (m_pasting && m_pasteAnchor)
    {
        // Rounded, so that small moves of the mouse leave the position equal and don't mark the
        // history as changed.
        const glm::vec3 position = glm::round(CWorld::GetInstance()->IsoToThreeD(ToScreenPlane(mouse), 0.0f, 1.0f));
        // The duplicates move with it, and their drop records nothing.
        if (position != m_pasteAnchor->GetPos() && !m_clipboard->empty())
        {
            CHistory::GetInstance()->MarkDirty();
        }
        m_pasteAnchor->SetPos(position);
    }
}

void CEditor::OnClick(Event& event)
{
    if (event.GetPhase() != Event::PHASE_BUBBLE || event.GetTargetElement()->GetTagName() != kGameArea)
    {
        return;
    }
    event.StopPropagation();
    // The paste goes first: with an archetype still picked, the click drops the duplicates and
    // places nothing.
    if (m_pasting)
    {
        Drop();
    }
    else if (m_archetypeDialog.GetSelectedArchetype())
    {
        Place(GetMouse(event));
    }
}
