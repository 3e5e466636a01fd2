/*
 * Feeds mouse, key and text input to a context and checks which elements receive which events, and
 * in what order. Listeners note what they see in m_seen, and TakeSeen empties it, so each
 * comparison covers only the steps since the one before. In the fixture's page inner fills outer
 * from 0 to 40, other reaches from 40 to 80, and the check box follows; the mouse positions in the
 * tests rely on this. The last tests change or close the document from inside a handler.
 */
#include "RocketTest.h"

using namespace Rocket::Core;
using testing::ElementsAre;

namespace
{
class EventTest : public RocketTest
{
protected:
    EventTest()
    {
        Show("div { height: 40px } input { display: block } input:checked { background: lime }",
             "<div id='outer'><div id='inner'>Some text</div></div><div id='other'/><input id='box' type='checkbox'/>");
    }

    /// Notes each event of these types that reaches the body as "type target".
    void Watch(std::initializer_list<const char*> types)
    {
        for (const char* type : types)
        {
            // The body hears of its descendants' events because they bubble up, so a stopped event
            // would be missing here.
            Listen(Get("body"), type, [this](Event& event) {
                m_seen.push_back(event.GetType() + " " + event.GetTargetElement()->GetId());
            });
        }
    }

    StringList TakeSeen() { return std::exchange(m_seen, {}); }

    StringList m_seen;
};
} // namespace

TEST_F(EventTest, GoesDownToTheTargetAndUpAgainUntilItIsStopped)
{
    String stopAt;
    // other isn't on the way from the body to inner, so its listeners must stay silent.
    for (const char* id : {"body", "outer", "inner", "other"})
    {
        for (const bool capture : {true, false})
        {
            const auto handler = [&](Event& event) {
                const std::array phases{"capture ", "target ", "bubble "};
                // The phase is used as an index, and at() throws for a value outside the three.
                m_seen.push_back(phases.at(event.GetPhase()) + event.GetCurrentElement()->GetId());
                // stopAt is captured by reference, so the listeners registered once serve all the
                // rounds below.
                if (m_seen.back() == stopAt)
                {
                    event.StopPropagation();
                }
            };
            Listen(Get(id), "ping", handler, capture);
        }
    }
    const StringList all{"capture body", "capture outer", "target inner",
                         "target inner", "bubble outer",  "bubble body"};

    // The number is how many entries of all are expected. Stopping at "target inner" gives 4 and
    // not 3, because the other listener on the same element still runs. The empty name matches no
    // entry, so nothing is stopped and DispatchEvent returns true.
    for (const auto& [stop, count] : {std::pair("", 6), {"capture body", 1}, {"target inner", 4}, {"bubble outer", 5}})
    {
        stopAt = stop;
        EXPECT_EQ(Get("inner").DispatchEvent("ping", {}), stopAt.Empty());
        EXPECT_EQ(TakeSeen(), StringList(all.begin(), all.begin() + count));
    }
}

TEST_F(EventTest, AClickFollowsTheLeftButtonsReleaseOnThePressedElementAndNeverOnText)
{
    Watch({"mousedown", "mouseup", "click"});
    // The first glyph of the text in inner. A click on it is reported for inner, not for the text
    // element.
    const Area glyph = m_renderer.GetTexturedQuads().at(0);

    Click(glyph.x + 2, glyph.y + 2);
    EXPECT_THAT(TakeSeen(), ElementsAre("mousedown inner", "mouseup inner", "click inner"));
    // A release without a press gives no click, and neither does button 1 below.
    m_context->ProcessMouseButtonUp(0, 0);
    EXPECT_THAT(TakeSeen(), ElementsAre("mouseup inner"));
    Click(5, 5, 1);
    EXPECT_THAT(TakeSeen(), ElementsAre("mousedown inner", "mouseup inner"));

    m_context->ProcessMouseButtonDown(0, 0);
    // Row 50 belongs to other, so press and release hit different elements and no click follows.
    m_context->ProcessMouseMove(5, 50, 0);
    m_context->ProcessMouseButtonUp(0, 0);
    EXPECT_THAT(TakeSeen(), ElementsAre("mousedown inner", "mouseup other"));
    // Column 400 is the first outside the context.
    Click(400, 5);
    EXPECT_THAT(TakeSeen(), ElementsAre());
}

TEST_F(EventTest, InputCarriesItsParameters)
{
    for (const char* type : {"mousemove", "mousedown", "mousescroll", "keydown", "textinput"})
    {
        Listen(Get("body"), type, [this](Event& event) {
            std::string text;
            for (const char* key :
                 {"mouse_x", "mouse_y", "button", "wheel_delta", "key_identifier", "data", "ctrl_key", "shift_key"})
            {
                // A parameter that is absent reads as 0 and is left out, so the text holds just
                // what the event carries.
                const int value = event.GetParameter(key, 0);
                text += value != 0 ? std::string(key) + '=' + std::to_string(value) + ' ' : "";
            }
            m_seen.emplace_back(text.c_str());
        });
    }
    m_context->ProcessMouseMove(3, 4, Input::KM_SHIFT);
    m_context->ProcessMouseButtonDown(2, Input::KM_CTRL);
    m_context->ProcessMouseWheel(-1, 0);
    m_context->ProcessKeyDown(Input::KI_0, Input::KM_CTRL | Input::KM_SHIFT);
    // The character arrives as its code point, U+00E4, which is 228.
    m_context->ProcessTextInput(u'ä');

    EXPECT_THAT(m_seen, ElementsAre("mouse_x=3 mouse_y=4 shift_key=1 ", "mouse_x=3 mouse_y=4 button=2 ctrl_key=1 ",
                                    "mouse_x=3 mouse_y=4 wheel_delta=-1 ", "key_identifier=1 ctrl_key=1 shift_key=1 ",
                                    "data=228 "));
}

TEST_F(EventTest, KeysGoToThePressedElementOrElseTheFocusedDocument)
{
    Watch({"keydown", "keyup"});
    m_context->ProcessKeyDown(Input::KI_A, 0);
    Click(5, 5);
    m_context->ProcessKeyUp(Input::KI_A, 0);
    // Removing the element that was pressed sends the keys back to the document.
    Get("outer").RemoveChild(&Get("inner"));
    m_context->ProcessKeyDown(Input::KI_A, 0);
    EXPECT_THAT(TakeSeen(), ElementsAre("keydown body", "keyup inner", "keydown body"));

    // The new document takes the focus, so the body that is watched hears nothing until the dialog
    // closes.
    ElementDocument& dialog = Show("", "");
    m_context->ProcessKeyDown(Input::KI_A, 0);
    EXPECT_THAT(TakeSeen(), ElementsAre());
    dialog.Close();
    m_context->ProcessKeyDown(Input::KI_A, 0);
    EXPECT_THAT(TakeSeen(), ElementsAre("keydown body"));
}

TEST_F(EventTest, TheCheckBoxTogglesAfterItsListeners)
{
    // The listener sees the state before the toggle: "was off" on the first click, though the box
    // is lime in the frame after it.
    Listen(Get("box"), "click", [this](Event& event) {
        m_seen.emplace_back(event.GetTargetElement()->HasAttribute("checked") ? "was on" : "was off");
    });

    Click(5, 85);
    Frame();
    EXPECT_EQ(ColourAt(5, 85), kLime);
    Click(5, 85);
    Frame();
    EXPECT_EQ(ColourAt(5, 85), kNothing);
    EXPECT_THAT(m_seen, ElementsAre("was off", "was on"));
}

TEST_F(EventTest, AHandlerMayRemoveItsTargetAndOtherListeners)
{
    Watch({"mouseup", "click"});
    // Set only once the second listener exists. The first handler captures it by reference and
    // runs later, at the click.
    EventListener* removed = nullptr;
    Listen(Get("inner"), "mouseup", [&](Event& event) {
        event.GetTargetElement()->RemoveEventListener("mouseup", removed);
        Get("body").SetInnerRML("<div id='new'/>");
        // Draws a frame while the event is still under way, with its target already out of the
        // document.
        Frame();
    });
    removed = &Listen(Get("inner"), "mouseup", [](Event&) { ADD_FAILURE() << "a removed listener has run"; });

    Click(5, 5);
    // The event still reaches the body after its target is gone, but no click follows, as the
    // pressed element no longer exists.
    EXPECT_THAT(TakeSeen(), ElementsAre("mouseup inner"));
    Click(5, 5);
    EXPECT_THAT(TakeSeen(), ElementsAre("mouseup new", "click new"));
}

TEST_F(EventTest, AHandlerMayCloseItsDocument)
{
    Watch({"mousedown", "mouseup", "click"});
    Listen(Get("inner"), "mousedown", [](Event& event) { event.GetTargetElement()->GetOwnerDocument()->Close(); });

    Click(5, 5);
    Frame();
    // The press still bubbles to the body of the closed document; the release finds nobody to go
    // to.
    EXPECT_THAT(m_seen, ElementsAre("mousedown inner"));
    EXPECT_FALSE(m_context->GetFocusElement());
    EXPECT_TRUE(m_renderer.draws.empty());
}
