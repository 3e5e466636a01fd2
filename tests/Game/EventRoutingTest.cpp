/*
 * Feeds SFML events straight into the game's routing and reads the outcome from the input
 * terminals, by action. Keys and the left mouse button act as a gamepad on terminal 0, while a
 * joystick feeds the terminal of its own id. The action map from the fixture ties each pad input
 * to the action that Axis and Button ask for. Terminals come into being through events, so a test
 * has to send one that counts before it reads a signal.
 */
#include "support/EngineTest.h"

#include <Tarvel/Database.h>
#include <Tarvel/Game.h>

#include <SFML/Window/Event.hpp>

namespace
{
using ESignal = CInputTerminal::ESignalType;
using Key = sf::Keyboard::Key;

/// The game without its window: what reaches the terminals needs none.
class EventRoutingTest : public CEngineTest
{
protected:
    EventRoutingTest()
    {
        // The tests see only the action names on the right. An input without an entry here has no
        // action they could read.
        WriteDatabase("ActionMap", "<CActionMap mName='default'><mInputs>"
                                   "<CInput mInputName='joy1:xaxis' mActionName='x'/>"
                                   "<CInput mInputName='joy1:yaxis' mActionName='y'/>"
                                   "<CInput mInputName='btn:a' mActionName='a'/>"
                                   "<CInput mInputName='btn:b' mActionName='b'/>"
                                   "<CInput mInputName='btn:start' mActionName='start'/>"
                                   "<CInput mInputName='btn:rb' mActionName='rb'/>"
                                   "</mInputs></CActionMap>");
        // Has to come after the action map is written, since this is what reads it in.
        CDatabaseCollection::GetInstance()->LoadAllDatabases();
    }

    // Called anew for each event and each reading, so CreateGame must give the same game every
    // time within a test, or the signals would be lost in between.
    static CGame& Game() { return static_cast<CGame&>(*CreateGame(800, 600, false)); }

    // Every event goes through all four routes, whatever its type, so each route must leave alone
    // what isn't meant for it.
    static void Route(const sf::Event& event)
    {
        Game().RouteJoystickEvent(event);
        Game().RouteKeyboardEvent(event);
        Game().RouteMouseEvent(event);
        Game().ForwardEventToRocket(event);
    }

    static void Stroke(Key code, bool pressed)
    {
        sf::Event event{};
        event.type = pressed ? sf::Event::KeyPressed : sf::Event::KeyReleased;
        event.key.code = code;
        Route(event);
    }

    static void Click(sf::Mouse::Button button, bool pressed)
    {
        sf::Event event{};
        event.type = pressed ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
        event.mouseButton.button = button;
        Route(event);
    }

    // The terminal must exist already, so a test sends an event for it first. The same holds for
    // Button.
    static float Axis(const char* action, int terminal = 0)
    {
        return Game().GetInputTerminal(terminal)->GetFloatInputSignal(action, ESignal::Current);
    }

    static bool Button(const char* action, int terminal = 0)
    {
        return Game().GetInputTerminal(terminal)->GetBoolInputSignal(action, ESignal::Current);
    }
};
} // namespace

TEST_F(EventRoutingTest, TheKeyboardIsTheGamepadOfTerminalZero)
{
    struct SAxisKey
    {
        sf::Keyboard::Key key;
        const char* axis;
        float pressed;
    };
    // Keys push an axis to its end, 100 either way, which is also the range of SFML's joystick
    // axes. Left and up are the negative ends.
    const SAxisKey axisKeys[] = {{Key::A, "x", -100},    {Key::Left, "x", -100}, {Key::D, "x", 100},
                                 {Key::Right, "x", 100}, {Key::W, "y", -100},    {Key::Up, "y", -100},
                                 {Key::S, "y", 100},     {Key::Down, "y", 100}};
    for (const SAxisKey& key : axisKeys)
    {
        Stroke(key.key, true);
        EXPECT_EQ(Axis(key.axis), key.pressed) << key.key;
        Stroke(key.key, false);
        EXPECT_EQ(Axis(key.axis), 0.0f) << key.key;
    }
    const std::pair<sf::Keyboard::Key, const char*> buttonKeys[] = {
        {Key::Q, "a"}, {Key::E, "b"}, {Key::Enter, "start"}};
    for (const auto& [key, button] : buttonKeys)
    {
        Stroke(key, true);
        EXPECT_TRUE(Button(button)) << key;
        Stroke(key, false);
        EXPECT_FALSE(Button(button)) << key;
    }
    // All the keys fed the same terminal, and none opened a second one.
    EXPECT_EQ(Game().GetInputTerminalCount(), 1U);

    // Each key sets its axis outright.
    Stroke(Key::A, true);
    Stroke(Key::D, true);
    Stroke(Key::D, false);
    // Letting go of D puts the axis at 0 although A is still down; the axis keeps no count of held
    // keys. Only A's next press brings back -100.
    EXPECT_EQ(Axis("x"), 0.0f);
    Stroke(Key::A, true);
    EXPECT_EQ(Axis("x"), -100.0f);

    // Keys outside both tables above, which no action may answer to.
    for (const sf::Keyboard::Key other : {Key::Numpad4, Key::F1, Key::Space, Key::Unknown})
    {
        Stroke(other, true);
    }
    EXPECT_FALSE(Button(""));
    EXPECT_EQ(Axis(""), 0.0f);
}

TEST_F(EventRoutingTest, TheLeftMouseButtonIsTheRightBumper)
{
    Click(sf::Mouse::Right, true);
    // The right button doesn't even bring up a terminal. This can be seen only before the left
    // button is used, as that one creates it.
    EXPECT_EQ(Game().GetInputTerminal(0), nullptr);
    Click(sf::Mouse::Left, true);
    EXPECT_TRUE(Button("rb"));
    Click(sf::Mouse::Left, false);
    EXPECT_FALSE(Button("rb"));
}

TEST_F(EventRoutingTest, EachJoystickFeedsTheTerminalOfItsId)
{
    sf::Event event{};
    event.type = sf::Event::JoystickConnected;
    event.joystickConnect.joystickId = 5;
    Route(event);
    ASSERT_NE(Game().GetInputTerminal(5), nullptr);
    EXPECT_EQ(Game().GetInputTerminal(5)->GetJoystickId(), 5);

    event.type = sf::Event::JoystickButtonPressed;
    // Joystick 5, button 0, which the game takes for btn:a.
    event.joystickButton = {5, 0};
    Route(event);
    EXPECT_TRUE(Button("a", 5));
    event.type = sf::Event::JoystickButtonReleased;
    // Only the type has changed; joystick and button are still those of the press.
    Route(event);
    EXPECT_FALSE(Button("a", 5));

    event.type = sf::Event::JoystickMoved;
    event.joystickMove = {5, sf::Joystick::Y, 60.0f};
    Route(event);
    // The position arrives as SFML gave it, without scaling.
    EXPECT_EQ(Axis("y", 5), 60.0f);

    event.type = sf::Event::JoystickDisconnected;
    // The members of an SFML event share their storage, so the id is set again through the one
    // that belongs to this type.
    event.joystickConnect.joystickId = 5;
    Route(event);
    // The terminal outlives its joystick and only forgets the id, so it still counts below. The
    // count is 1 although its index is 5: it tells how many terminals there are, not how high they
    // go.
    EXPECT_EQ(Game().GetInputTerminal(5)->GetJoystickId(), -1);
    EXPECT_EQ(Game().GetInputTerminalCount(), 1U);
}

TEST_F(EventRoutingTest, LosingTheFocusLetsGoOfTheKeysAndTheButton)
{
    // Another window that takes the focus takes the releases too: the game never hears them.
    Stroke(Key::D, true);
    Stroke(Key::S, true);
    Stroke(Key::Q, true);
    Stroke(Key::Enter, true);
    Click(sf::Mouse::Left, true);
    sf::Event event{};
    // This one event must reset what came from the keyboard and from the mouse alike: both axes
    // and the three buttons held above.
    event.type = sf::Event::LostFocus;
    Route(event);
    EXPECT_EQ(Axis("x"), 0.0f);
    EXPECT_EQ(Axis("y"), 0.0f);
    for (const char* button : {"a", "start", "rb"})
    {
        EXPECT_FALSE(Button(button)) << button;
    }

    // Back in focus, a key still held repeats its press, which moves the player again.
    event.type = sf::Event::GainedFocus;
    Route(event);
    Stroke(Key::D, true);
    EXPECT_EQ(Axis("x"), 100.0f);
}
