#include "EditorTest.h"

#include "support/Display.h"
#include "support/Process.h"

#include <Tarvel/Platform.h>

#include <SFML/Window/Event.hpp>

#include <future>

using namespace Rocket::Core;

namespace
{
/// In a level without the layer "main_LD", so that Control+C raises a box during its key press.
class EditorInputTest : public CEditorTest
{
protected:
    EditorInputTest()
    {
        WriteLevel(
            {{"floor", LayerXml("floor", EntityXml("m_entityId='1' mPos='0,0,0'", "<CGfxAndSoundComponent/>") +
                                             EntityXml("m_entityId='2' mPos='40,0,0'", "<CGfxAndSoundComponent/>"))}});
    }

    /// Drags a rectangle around a point of the level.
    static void SelectAround(float x, float y) { Drag(PointOf(x - 10, y - 10), PointOf(x + 10, y + 10)); }

    /// A press without its release, which went to the box.
    static void KeyDown(Input::KeyIdentifier key, int modifiers = 0)
    {
        GetContext("default")->ProcessKeyDown(key, modifiers);
    }

    /// As the game loop hands it on.
    static void LoseFocus()
    {
        sf::Event event{};
        event.type = sf::Event::LostFocus;
        Game().RouteKeyboardEvent(event);
    }
};
} // namespace

TEST_F(EditorInputTest, KeysHeldWhenTheWindowLostTheFocusActAgainAtTheirNextPress)
{
    Play({NextStep(), Once([this] {
              SelectAround(0, 0);
              KeyDown(Input::KI_C, kControl);
              KeyDown(Input::KI_DELETE);
              ExpectReports({"No layer named main_LD found!"});
              EXPECT_THAT(HistoryNames(),
                          testing::ElementsAre("Deleted objects", "Multiple selection", "History start"));

              // The repeats of held keys, with something to delete again.
              SelectAround(40, 0);
              KeyDown(Input::KI_C, kControl);
              KeyDown(Input::KI_DELETE);
              ExpectReports({});
              EXPECT_THAT(HistoryNames(), testing::ElementsAre("Multiple selection", "Deleted objects",
                                                               "Multiple selection", "History start"));

              LoseFocus();
              KeyDown(Input::KI_C, kControl);
              KeyDown(Input::KI_DELETE);
              ExpectReports({"No layer named main_LD found!"});
              EXPECT_THAT(HistoryNames(),
                          testing::ElementsAre("Deleted objects", "Multiple selection", "Deleted objects",
                                               "Multiple selection", "History start"));
          })});
}

TEST_F(EditorInputTest, AControlCWhoseReleaseTheRealBoxTookActsAgainAtItsNextPress)
{
    StartDesktop();
    SetMessageBoxHandler({});
    // The user's hands, on a thread of their own, since the game's waits in the box until it is answered. True when
    // the press raised a box that took the focus, and with it the release.
    const auto pressControlC = [] {
        RunCommand({"xdotool", "windowactivate", "--sync", std::to_string(FindWindow("Tarvel engine"))});
        RunCommand({"xdotool", "keydown", "ctrl+c"});
        const bool focused = WaitUntil([] {
            const unsigned long box = FindWindow("Assert failed");
            return box != 0 && RunCommand({"xdotool", "getactivewindow"}) == std::to_string(box) + '\n';
        });
        RunCommand({"xdotool", "keyup", "ctrl+c"});
        RunCommand({"xdotool", "key", "Return"});
        return focused;
    };
    std::future<bool> user;
    const Stage press = [&user, pressControlC, started = false]() mutable {
        if (!std::exchange(started, true))
        {
            user = std::async(std::launch::async, pressControlC);
        }
        return user.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    const Stage answered = Once([&user] { EXPECT_TRUE(user.get()); });
    Play({NextStep(), press, answered, press, answered});
}
