/*
 * Feeds button codes and axis positions into a terminal and reads back the named signals that the
 * action map binds them to. Each signal has a current state, which lasts while the input is held,
 * and a new one, which ClearNewInputs ends. LoadMap normally comes before the terminal is made,
 * because a terminal takes up the default map at its construction. The tests also cover the dead
 * zones, values out of range, unbound inputs and the report on bindings that name no input.
 */
#include "support/EngineTest.h"

#include <Tarvel/ActionMap.h>
#include <Tarvel/Database.h>
#include <Tarvel/InputTerminal.h>

#include <limits>

namespace
{
using ESignal = CInputTerminal::ESignalType;

constexpr int kButtonX = 2;
constexpr int kTriggerAxis = 2;

class InputTerminalTest : public CEngineTest
{
protected:
    /// Loads the action map "default", which binds each input to an action of this name.
    void LoadMap(const std::vector<std::pair<std::string, std::string>>& bindings)
    {
        std::string inputs;
        for (const auto& [input, action] : bindings)
        {
            inputs += "<CInput mInputName='" + input + "' mActionName='" + action + "'/>";
        }
        WriteDatabase("ActionMap", "<CActionMap mName='default'><mInputs>" + inputs + "</mInputs></CActionMap>");
        // Terminals made from here on have the map; one that exists already stays without it until
        // a map is pushed.
        CDatabaseCollection::GetInstance()->LoadAllDatabases();
    }

    /// Current and new.
    static std::pair<bool, bool> Bool(const CInputTerminal& terminal, const char* action)
    {
        return {terminal.GetBoolInputSignal(action, ESignal::Current),
                terminal.GetBoolInputSignal(action, ESignal::New)};
    }
};
} // namespace

TEST_F(InputTerminalTest, AButtonSetsItsActionForNowAndForThisStep)
{
    LoadMap({{"btn:x", "fire"}});
    CInputTerminal terminal;
    // Held by reference on purpose: the check after ClearNewInputs reads it again without a new
    // call and must see the press. A getter that returned a copy would leave this false.
    const bool& fire = terminal.GetBoolInputSignal("fire", ESignal::Current);
    EXPECT_FALSE(fire);

    terminal.SetButtonPressed(kButtonX, true);
    EXPECT_EQ(Bool(terminal, "fire"), std::pair(true, true));
    // Ends the new state only; the current one goes with the release.
    terminal.ClearNewInputs();
    EXPECT_EQ(Bool(terminal, "fire"), std::pair(true, false));
    EXPECT_TRUE(fire);
    terminal.SetButtonPressed(kButtonX, false);
    EXPECT_EQ(Bool(terminal, "fire"), std::pair(false, false));

    // A press and its release within one step leave nothing new.
    terminal.SetButtonPressed(kButtonX, true);
    terminal.SetButtonPressed(kButtonX, false);
    EXPECT_EQ(Bool(terminal, "fire"), std::pair(false, false));
}

TEST_F(InputTerminalTest, NamesButtonsAndAxesByTheirTables)
{
    LoadMap({{"btn:a", "a"},
             {"btn:b", "b"},
             {"btn:x", "x"},
             {"btn:y", "y"},
             {"btn:lb", "lb"},
             {"btn:rb", "rb"},
             {"btn:start", "start"},
             {"joy1:xaxis", "lx"},
             {"joy1:yaxis", "ly"},
             {"joy2:yaxis", "ry"},
             {"joy2:xaxis", "rx"}});
    const std::pair<int, const char*> buttons[] = {{0, "a"},  {1, "b"},  {2, "x"},    {3, "y"},
                                                   {4, "lb"}, {5, "rb"}, {7, "start"}};
    for (const auto& [code, action] : buttons)
    {
        // A fresh terminal for each code, so that a signal left by an earlier code cannot pass for
        // this one.
        CInputTerminal terminal;
        terminal.SetButtonPressed(code, true);
        EXPECT_TRUE(terminal.GetBoolInputSignal(action, ESignal::Current)) << code;
    }
    const std::pair<int, const char*> axes[] = {{0, "lx"}, {1, "ly"}, {3, "ry"}, {4, "rx"}};
    for (const auto& [axis, action] : axes)
    {
        CInputTerminal terminal;
        terminal.SetJoystickMoved(axis, -23.0f);
        // The dead zone of a stick ends between 22.9 and 23: -23 comes through unchanged, and 22.9
        // counts as 0.
        EXPECT_EQ(terminal.GetFloatInputSignal(action, ESignal::New), -23.0f) << axis;
        terminal.SetJoystickMoved(axis, 22.9f);
        EXPECT_EQ(terminal.GetFloatInputSignal(action, ESignal::Current), 0.0f) << axis;
    }

    // Codes without a name reach no signal, not even the unbound one.
    CInputTerminal terminal;
    // 6 is the gap in the table between rb (5) and start (7).
    terminal.SetButtonPressed(6, true);
    terminal.SetJoystickMoved(5, 100.0f);
    EXPECT_FALSE(terminal.GetBoolInputSignal("", ESignal::Current));
    EXPECT_EQ(terminal.GetFloatInputSignal("", ESignal::Current), 0.0f);
}

TEST_F(InputTerminalTest, AnAxisBeyondItsRangeIsHeldToItAndOneThatIsNoNumberIsAtRest)
{
    LoadMap({{"joy1:xaxis", "move"}, {"btn:rt", "right"}});
    CInputTerminal terminal;
    // Positions are held to -100 to 100, so infinity gives 100 and -1e30 gives -100. NaN compares
    // false with both limits and would slip through a plain clamp, so it needs its own case, which
    // gives 0.
    const std::pair<float, float> positions[] = {{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                                 {std::numeric_limits<float>::infinity(), 100.0f},
                                                 {-1e30f, -100.0f},
                                                 {100.0f, 100.0f}};
    for (const auto& [position, value] : positions)
    {
        terminal.SetJoystickMoved(0, position);
        EXPECT_EQ(terminal.GetFloatInputSignal("move", ESignal::Current), value) << position;
    }

    // A trigger held down is let go by a position that is no number, as by one at rest.
    terminal.SetJoystickMoved(kTriggerAxis, -60.0f);
    // No ClearNewInputs lies between the two moves, so letting go must take back the new state as
    // well as the current one.
    terminal.SetJoystickMoved(kTriggerAxis, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Bool(terminal, "right"), std::pair(false, false));
}

TEST_F(InputTerminalTest, TheTriggerAxisPressesEachTriggerOnceOutsideTheDeadZone)
{
    LoadMap({{"btn:rt", "right"}, {"btn:lt", "left"}});
    CInputTerminal terminal;
    // Reads the signals before it clears the new ones, so a new state in the result comes from
    // this very move. The right trigger stands first in the pair, the left one second.
    const auto moveAndClear = [&](float position) {
        terminal.SetJoystickMoved(kTriggerAxis, position);
        const auto signals = std::pair(Bool(terminal, "right"), Bool(terminal, "left"));
        terminal.ClearNewInputs();
        return signals;
    };
    using Signals = std::pair<std::pair<bool, bool>, std::pair<bool, bool>>;
    // In these pairs the first value is the current state and the second the new one, so a held
    // trigger is true and false.
    constexpr std::pair kNone(false, false);
    constexpr std::pair kPressed(true, true);
    constexpr std::pair kHeld(true, false);
    EXPECT_EQ(moveAndClear(0.0f), Signals(kNone, kNone));
    EXPECT_EQ(moveAndClear(-30.0f), Signals(kPressed, kNone));
    EXPECT_EQ(moveAndClear(-60.0f), Signals(kHeld, kNone));
    // The axis jumps from -60 to 50 without a stop in the dead zone: the left trigger is pressed
    // and the right one stays held. It is the move to -10 that lets go of both.
    EXPECT_EQ(moveAndClear(50.0f), Signals(kHeld, kPressed));
    EXPECT_EQ(moveAndClear(-10.0f), Signals(kNone, kNone));
    // The right trigger was let go at -10, so -50 counts as a new press, unlike -60 right after
    // -30.
    EXPECT_EQ(moveAndClear(-50.0f), Signals(kPressed, kNone));
    EXPECT_EQ(moveAndClear(10.0f), Signals(kNone, kNone));
}

TEST_F(InputTerminalTest, AnUnboundInputSetsTheSignalWithoutAName)
{
    LoadMap({{"btn:x", "fire"}});
    CInputTerminal terminal;
    // Code 0 is btn:a, which this map does not bind, so the press goes to the unnamed signal and
    // leaves "fire" alone.
    terminal.SetButtonPressed(0, true);
    EXPECT_TRUE(terminal.GetBoolInputSignal("", ESignal::Current));
    EXPECT_FALSE(terminal.GetBoolInputSignal("fire", ESignal::Current));

    // With the map gone every input is unbound; popping once more does nothing.
    terminal.PopActionMap();
    // The first pop took the only map, so this one meets an empty stack and must do no harm.
    terminal.PopActionMap();
    terminal.SetButtonPressed(kButtonX, true);
    EXPECT_FALSE(terminal.GetBoolInputSignal("fire", ESignal::Current));

    // Pushing the map again restores the binding for the presses that follow.
    terminal.PushActionMap(CDatabaseCollection::GetInstance()->FindItem<CActionMap>("ActionMap", "default"));
    terminal.SetButtonPressed(kButtonX, true);
    EXPECT_TRUE(terminal.GetBoolInputSignal("fire", ESignal::Current));
}

TEST_F(InputTerminalTest, ATerminalMadeBeforeTheDatabasesHasNoMap)
{
    CInputTerminal early;
    LoadMap({{"btn:x", "fire"}});
    early.SetButtonPressed(kButtonX, true);
    EXPECT_FALSE(early.GetBoolInputSignal("fire", ESignal::Current));
    // Without a map the press is not lost: it ends up in the unnamed signal, like any unbound
    // input.
    EXPECT_TRUE(early.GetBoolInputSignal("", ESignal::Current));

    // A terminal starts out bound to joystick 0, and -1 stands for no joystick.
    EXPECT_EQ(early.GetJoystickId(), 0);
    early.BindJoystickId(3);
    EXPECT_EQ(early.GetJoystickId(), 3);
    early.UnbindJoystick();
    EXPECT_EQ(early.GetJoystickId(), -1);
}

TEST_F(InputTerminalTest, AnActionMapFindsTheFirstBindingOfTheExactName)
{
    // btn:a is bound twice and the first binding wins, while two inputs may share the action
    // "use". The lookup is case-sensitive.
    LoadMap({{"btn:a", "fire"}, {"btn:a", "use"}, {"btn:b", "use"}});
    const CActionMap& map = *CDatabaseCollection::GetInstance()->FindItem<CActionMap>("ActionMap", "default");
    EXPECT_EQ(map.GetActionName("btn:a"), "fire");
    EXPECT_EQ(map.GetActionName("btn:b"), "use");
    EXPECT_EQ(map.GetActionName("BTN:A"), "");
    EXPECT_EQ(map.GetActionName("btn:y"), "");
    // Compares addresses, not text: two maps, one of them a temporary, give the same object for an
    // unbound input. The returned reference therefore does not depend on the life of the map.
    EXPECT_EQ(&map.GetActionName("btn:y"), &CActionMap().GetActionName("btn:a"));
}

TEST_F(InputTerminalTest, AMapThatBindsAnInputNoTerminalGivesIsReportedOnceAsItLoads)
{
    // Three of the five bindings name no known input, and they share one report in the order of
    // the map.
    LoadMap({{"btn:strat", "spawn"}, {"btn:x", "fire"}, {"", "fire"}, {"joy3:xaxis", "aim"}, {"joy2:yaxis", "aim"}});
    ExpectReports(
        {"The action map default binds inputs that name no button or axis, and do nothing: \"btn:strat\", "
         "\"\", \"joy3:xaxis\". The inputs are btn:a, btn:b, btn:x, btn:y, btn:lb, btn:rb, btn:start, btn:lt, "
         "btn:rt, joy1:xaxis, joy1:yaxis, joy2:xaxis, joy2:yaxis"});

    CInputTerminal terminal;
    terminal.SetButtonPressed(kButtonX, true);
    EXPECT_EQ(Bool(terminal, "fire"), std::pair(true, true)) << "the others still work";
    // Making a terminal and pressing a button add no further report, so the check belongs to
    // loading and not to use.
    ExpectReports({});
}
