/*
 * Runs a game that shows a libRocket document, then checks its pixels and the input events that
 * reach it. A test is a list of stages for Play, some of which wait until a captured pixel or the
 * number of events is as expected. Positions are written in the configured size and converted to
 * the window's, so the same numbers hold for both window sizes. The fixture listens on the
 * document and stores each event as a line of text.
 */
#include "support/Process.h"
#include "support/WindowTest.h"

#include <Rocket/Core.h>

using namespace Rocket::Core;

namespace
{
constexpr const char* kDocument = R"(<rml><head><link type="text/rcss" href="style/hud.rcss"/></head><body>
    <div id="clip"><div id="button"/></div><img src="../textures/stripes.png"/><div id="veil"/><div id="text">H</div>
</body></rml>)";

// The button reaches from x = 50 to 450 and down to y = 450, so the clip has to cut it to x 100 to
// 299 and y 50 to 149. The veil comes after the image in the document and lies partly over it. The
// colour lime is the one that SFML calls Green.
constexpr const char* kStyleSheet = R"(
    body > * { position: absolute }
    #clip { left: 100px; top: 50px; width: 200px; height: 100px; overflow: hidden }
    #button { margin-left: -50px; width: 400px; height: 400px; background: red }
    #button:hover { background: lime }
    img { left: 400px; top: 400px; width: 200px }
    #veil { left: 400px; top: 480px; width: 40px; height: 40px; background: rgba(255, 0, 0, 0.5) }
    #text { left: 600px; top: 0; font-size: 100px; color: yellow }
)";

/// A game that loads a document from its init callback, in a window of the given size.
class HostDocumentTest : public CWindowTest, public testing::WithParamInterface<sf::Vector2i>, EventListener
{
protected:
    HostDocumentTest()
    {
        WriteLevel({{"main_LD", LayerXml("main_LD")}});
        WriteTexture("textures/stripes.png", {sf::Color::Blue, sf::Color::White}, 4);
        m_sandbox.Write("UI/hud.rml", kDocument);
        m_sandbox.Write("UI/style/hud.rcss", kStyleSheet);
        Game().SetInitCallback([this] {
            // The key test holds modifiers down, and repeated key events would add lines to
            // m_events.
            Game().GetWindow()->setKeyRepeatEnabled(false);
            // xdotool moves the pointer in screen coordinates, which match the window's only while
            // it is at the screen's origin.
            Game().GetWindow()->setPosition({0, 0});
            Game().GetWindow()->setSize(sf::Vector2u(GetParam()));
            const auto document =
                Reference<ElementDocument>::Adopt(GetContext("default")->LoadDocument("data/UI/hud.rml"));
            ASSERT_TRUE(document);
            for (const char* type : {"click", "mousescroll", "keydown"})
            {
                // Events bubble up, so a listener on the document also hears those of the button,
                // whose id is then the target's.
                document->AddEventListener(type, this);
            }
            document->Show();
        });
    }

    /// From the configured size.
    static sf::Vector2i ToWindow(int x, int y) { return {x * GetParam().x / kWidth, y * GetParam().y / kHeight}; }

    static sf::Color PixelAt(const sf::Image& frame, int x, int y)
    {
        const sf::Vector2u pixel(ToWindow(x, y));
        return frame.getPixel(pixel.x, pixel.y);
    }

    static Stage UntilPixelIs(int x, int y, sf::Color colour)
    {
        // Takes a new capture on each call, so the stage sees the frames drawn in the meantime.
        return [=] { return PixelAt(Capture(), x, y) == colour; };
    }

    static Stage MoveMouse(int x, int y)
    {
        return Once([point = ToWindow(x, y)] {
            RunCommand({"xdotool", "mousemove", std::to_string(point.x), std::to_string(point.y)});
        });
    }

    /// Has xdotool make real input, and waits until the document has seen this many events in all.
    Stage Send(const std::vector<std::string>& command, std::size_t total)
    {
        // The flag lives in the lambda and is why it is mutable: the first call sends the input,
        // later ones just count. The total includes the events of earlier stages, so it grows
        // along a list of stages.
        return [=, this, sent = false]() mutable {
            if (!std::exchange(sent, true))
            {
                RunCommand(command);
            }
            return m_events.size() >= total;
        };
    }

    std::vector<std::string> m_events;

private:
    void ProcessEvent(Event& event) override
    {
        std::string text = (event.GetType() + " " + event.GetTargetElement()->GetId()).CString();
        for (const char* key :
             {"mouse_x", "mouse_y", "wheel_delta", "key_identifier", "ctrl_key", "shift_key", "alt_key"})
        {
            // A parameter that is zero or absent is left out of the text.
            const int value = event.GetParameter(key, 0);
            text += value != 0 ? ' ' + std::string(key) + '=' + std::to_string(value) : "";
        }
        m_events.push_back(text);
    }
};
} // namespace

TEST_P(HostDocumentTest, IsDrawnInTheConfiguredSizeWithItsClipsImagesAndText)
{
    const Stage check = Once([] {
        const sf::Image frame = Capture();
        // Pixels just inside the clip's corners and one step beyond each of its edges, then the
        // two halves of the image, which meet at x = 400 + 200 / 2 = 500, and its last row.
        const std::tuple<int, int, sf::Color> cases[] = {
            {100, 50, sf::Color::Red},   {299, 149, sf::Color::Red},   {99, 50, sf::Color::Black},
            {100, 49, sf::Color::Black}, {300, 149, sf::Color::Black}, {299, 150, sf::Color::Black},
            {496, 400, sf::Color::Blue}, {504, 499, sf::Color::White}, {504, 500, sf::Color::Black},
        };
        for (const auto& [x, y, colour] : cases)
        {
            EXPECT_EQ(PixelAt(frame, x, y), colour) << x << ", " << y;
        }
        // Half of 255 is stored as an alpha of 127, so red over blue gives 127 of red and 255 -
        // 127 = 128 of blue.
        EXPECT_NEAR(PixelAt(frame, 420, 490).r, 127, 1);
        EXPECT_NEAR(PixelAt(frame, 420, 490).b, 128, 1);

        // Counts the changes from another colour to yellow along one row. Above its crossbar an H
        // has two stems, so two changes.
        int stems = 0;
        for (int x = 600; x < 700; ++x)
        {
            stems += PixelAt(frame, x, 50) == sf::Color::Yellow && PixelAt(frame, x - 1, 50) != sf::Color::Yellow;
        }
        EXPECT_EQ(stems, 2) << "across the upper half of the H";
    });
    // The pointer is first moved off the button, which would be lime under it.
    Play({MoveMouse(10, 10), UntilPixelIs(200, 100, sf::Color::Red), NextStep(), check});
}

// Waiting for the hover colour makes sure that the game knows where the pointer is before the
// click. At the end the pointer goes to x = 304, within the button's box but beyond the clip's
// edge at 300, and the button must lose its hover colour.
TEST_P(HostDocumentTest, GetsTheMouseAndTheKeys)
{
    // The modifiers are read from the keyboard when the event is handled, so they are held until then.
    Play({MoveMouse(200, 100), UntilPixelIs(200, 100, sf::Color::Green), Send({"xdotool", "click", "1"}, 1),
          Send({"xdotool", "click", "4"}, 2), Send({"xdotool", "key", "Delete"}, 3),
          Send({"xdotool", "keydown", "ctrl"}, 4), Send({"xdotool", "keydown", "shift"}, 5),
          Send({"xdotool", "keydown", "alt"}, 6), MoveMouse(304, 100), UntilPixelIs(200, 100, sf::Color::Red)});

    const auto key = [](Input::KeyIdentifier identifier) {
        return "keydown button key_identifier=" + std::to_string(identifier);
    };
    // The mouse position is in the configured size for either window. Each modifier stays down, so
    // later lines carry the earlier ones too. Alt has no identifier of its own: it translates to
    // KI_UNKNOWN, which is zero and so is missing from the text.
    EXPECT_THAT(m_events, testing::ElementsAre("click button mouse_x=200 mouse_y=100",
                                               "mousescroll button mouse_x=200 mouse_y=100 wheel_delta=-1",
                                               key(Input::KI_DELETE), key(Input::KI_LCONTROL) + " ctrl_key=1",
                                               key(Input::KI_LSHIFT) + " ctrl_key=1 shift_key=1",
                                               "keydown button ctrl_key=1 shift_key=1 alt_key=1"));
}

// The second window has other proportions than the first, so width and height are scaled by
// different factors and a mix-up of the two would show.
INSTANTIATE_TEST_SUITE_P(WindowSizes, HostDocumentTest,
                         testing::Values(sf::Vector2i(800, 600), sf::Vector2i(1200, 300)));
