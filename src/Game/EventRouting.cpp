/*
 * Sends the window's events two ways: to the input terminals as gamepad input, and to the user
 * interface's context. A gamepad's events go to the terminal with its id, while keys and the left
 * mouse button are turned into axes and buttons of terminal 0, which a gamepad with id 0 shares.
 * Each function picks out the event types it handles and ignores the rest, so it can be given any
 * event. What a key or the mouse can press must also be let go when the focus is lost.
 */
#include <Tarvel/Game.h>

#include <Tarvel/UI/RocketSFMLSystemInterface.h>

#include "Core/Math.h"
#include "Game/EditorInterface.h"
#include "Game/InputCodes.h"

#include <Rocket/Core.h>
#include <SFML/Window/Event.hpp>

#include <array>

namespace
{
using namespace InputCode;
using Key = sf::Keyboard::Key;

/// The keyboard and the mouse feed this terminal as if they were its gamepad.
constexpr int kKeyboardTerminal = 0;
// SFML gives a joystick axis from -100 to 100, so a key counts as a stick pushed all the way.
constexpr float kFullDeflection = 100.0f;

struct SAxisKey
{
    Key key;
    int axis;
    float position;
};

struct SButtonKey
{
    Key key;
    int button;
};

// Negative is left on the x axis and up on the y axis. Two keys stand for each direction.
constexpr auto kAxisKeys = std::to_array<SAxisKey>({
    {Key::A, kLeftStickX, -kFullDeflection},
    {Key::Left, kLeftStickX, -kFullDeflection},
    {Key::D, kLeftStickX, kFullDeflection},
    {Key::Right, kLeftStickX, kFullDeflection},
    {Key::W, kLeftStickY, -kFullDeflection},
    {Key::Up, kLeftStickY, -kFullDeflection},
    {Key::S, kLeftStickY, kFullDeflection},
    {Key::Down, kLeftStickY, kFullDeflection},
});

constexpr auto kButtonKeys = std::to_array<SButtonKey>({{Key::Q, kButtonA}, {Key::E, kButtonB}, {Key::Enter, kStart}});

/// A window without the focus hears no release of what was held when it lost it: a player would walk or fire on for
/// ever. So the keyboard's and the mouse's inputs are let go then, as if every key and the button were released.
void ReleaseKeyboardAndMouse(CInputTerminal& terminal)
{
    // Goes by the same tables as RouteKeyboardEvent, so that a key added to them is let go here
    // too.
    for (const SAxisKey& key : kAxisKeys)
    {
        terminal.SetJoystickMoved(key.axis, 0.0f);
    }
    for (const SButtonKey& key : kButtonKeys)
    {
        terminal.SetButtonPressed(key.button, false);
    }
    // The left mouse button is in neither table; this must name the same button as
    // RouteMouseEvent.
    terminal.SetButtonPressed(kRightBumper, false);
}
} // namespace

void CGame::RouteJoystickEvent(const sf::Event& event)
{
    // Looked up with the subscript, which makes the terminal if the id has none yet.
    const auto terminalOf = [this](unsigned id) -> CInputTerminal& { return m_terminals[static_cast<int>(id)]; };
    switch (event.type)
    {
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
        // SFML fills the same member for a press and a release, so only the event's type tells
        // them apart.
        terminalOf(event.joystickButton.joystickId)
            .SetButtonPressed(static_cast<int>(event.joystickButton.button),
                              event.type == sf::Event::JoystickButtonPressed);
        break;
    case sf::Event::JoystickMoved:
        terminalOf(event.joystickMove.joystickId)
            .SetJoystickMoved(event.joystickMove.axis, event.joystickMove.position);
        break;
    case sf::Event::JoystickConnected:
        terminalOf(event.joystickConnect.joystickId).BindJoystickId(static_cast<int>(event.joystickConnect.joystickId));
        break;
    case sf::Event::JoystickDisconnected:
        terminalOf(event.joystickConnect.joystickId).UnbindJoystick();
        break;
    default:
        break;
    }
}

void CGame::RouteKeyboardEvent(const sf::Event& event)
{
    const bool pressed = event.type == sf::Event::KeyPressed;
    if (event.type == sf::Event::LostFocus)
    {
        // Searched for rather than subscripted, so that losing the focus doesn't make a terminal
        // that no key has used.
        if (const auto found = m_terminals.find(kKeyboardTerminal); found != m_terminals.end())
        {
            ReleaseKeyboardAndMouse(found->second);
        }
        if (m_editor)
        {
            m_editor->ReleaseKeys();
        }
    }
    // A lost focus ends here as well. The event is a union, and its key may be read only for a
    // press or a release.
    if (!pressed && event.type != sf::Event::KeyReleased)
    {
        return;
    }
    if (const auto* found = std::ranges::find(kAxisKeys, event.key.code, &SAxisKey::key); found != kAxisKeys.end())
    {
        // The position is set, not added: D pressed while A is held gives 100, not 0. A release
        // centres the axis.
        m_terminals[kKeyboardTerminal].SetJoystickMoved(found->axis, pressed ? found->position : 0.0f);
    }
    if (const auto* found = std::ranges::find(kButtonKeys, event.key.code, &SButtonKey::key);
        found != kButtonKeys.end())
    {
        m_terminals[kKeyboardTerminal].SetButtonPressed(found->button, pressed);
    }
}

void CGame::RouteMouseEvent(const sf::Event& event)
{
    const bool pressed = event.type == sf::Event::MouseButtonPressed;
    // The type is tested before the button, which other events don't fill.
    if ((pressed || event.type == sf::Event::MouseButtonReleased) && event.mouseButton.button == sf::Mouse::Left)
    {
        m_terminals[kKeyboardTerminal].SetButtonPressed(kRightBumper, pressed);
    }
}

void CGame::ForwardEventToRocket(const sf::Event& event)
{
    if (!m_context)
    {
        return;
    }
    // Reading the modifiers asks the display, so only the events that need them do.
    const auto modifiers = [this] { return RocketSFMLSystemInterface::GetKeyModifiers(m_window.get()); };
    switch (event.type)
    {
    case sf::Event::TextEntered:
        // Backspace (8), Tab (9) and Enter (13) arrive as text too. They are left out here and
        // reach the context as key presses; the space (32) is also left out, since the test is for
        // greater.
        if (event.text.unicode > ' ')
        {
            m_context->ProcessTextInput(static_cast<Rocket::Core::word>(event.text.unicode));
        }
        break;
    case sf::Event::KeyPressed:
        m_context->ProcessKeyDown(RocketSFMLSystemInterface::TranslateKey(event.key.code), modifiers());
        break;
    case sf::Event::KeyReleased:
        m_context->ProcessKeyUp(RocketSFMLSystemInterface::TranslateKey(event.key.code), modifiers());
        break;
    case sf::Event::MouseWheelMoved:
        // The signs are opposite: SFML counts a turn away from the user as positive, Rocket as
        // negative.
        m_context->ProcessMouseWheel(-event.mouseWheel.delta, modifiers());
        break;
    case sf::Event::MouseButtonPressed:
        m_context->ProcessMouseButtonDown(event.mouseButton.button, modifiers());
        break;
    case sf::Event::MouseButtonReleased:
        m_context->ProcessMouseButtonUp(event.mouseButton.button, modifiers());
        break;
    case sf::Event::MouseMoved: {
        const glm::vec2 windowSize(m_window->getSize().x, m_window->getSize().y);
        // From the window's pixels to the configured size, each axis by its own ratio: with 800 by
        // 450 configured and a window of 1600 by 900, the pixel (400, 300) becomes (200, 150).
        // Without this, a resized window would put the mouse over the wrong element.
        const glm::vec2 point = glm::vec2(event.mouseMove.x, event.mouseMove.y) * m_configuredSize / windowSize;
        m_context->ProcessMouseMove(TruncateSaturated<int>(point.x), TruncateSaturated<int>(point.y), modifiers());
        break;
    }
    default:
        break;
    }
}
