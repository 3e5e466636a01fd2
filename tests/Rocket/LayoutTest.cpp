/*
 * Shows small pages and checks where boxes, images and text end up, by asking the elements for
 * their positions and by reading pixels from the recording renderer. Show leaves a painted picture
 * behind, whereas a later change of style appears after the next Frame, or in positions alone
 * after UpdateLayout. The context is 400 by 300 pixels, and many of the expected numbers follow
 * from that. The last two tests are about cost: what an unchanged frame reuses, and what becomes
 * of a document too expensive to lay out.
 */
#include "RocketTest.h"

using namespace Rocket::Core;
using LayoutTest = RocketTest;

TEST_F(LayoutTest, DrawsAndMeasuresBoxesWhetherOrNotTheRendererCompiles)
{
    for (const bool compiles : {true, false})
    {
        // The renderer may accept compiled geometry or decline it, and the picture must be the
        // same both ways.
        m_renderer.compiles = compiles;
        ElementDocument& document =
            Show("panel { position: absolute; right: 10px; top: 20px; width: 80px; height: 30px;"
                 "padding: 3px; border: 2px solid red; border-top-color: lime;"
                 "background-color: rgba(0, 0, 255, 0.5) }",
                 "<panel id='p'/>");

        // The border box is 80 + 2 * 3 + 2 * 2 = 90 wide, so with 10 free on the right it starts
        // at 400 - 10 - 90 = 300. The client size adds the padding but not the border: 86 by 36.
        EXPECT_EQ(Get("p").GetAbsoluteLeft(), 300.0f);
        EXPECT_EQ(Get("p").GetAbsoluteTop(), 20.0f);
        EXPECT_EQ(Get("p").GetClientWidth(), 86.0f);
        EXPECT_EQ(Get("p").GetClientHeight(), 36.0f);
        EXPECT_EQ(ColourAt(299, 40), kNothing);
        EXPECT_EQ(ColourAt(301, 40), kRed);
        // The first pixel inside the border: the background reaches under the padding. Half of 255
        // is cut to 127.
        EXPECT_EQ(ColourAt(302, 40), Colourb(0, 0, 255, 127));
        EXPECT_EQ(ColourAt(350, 21), kLime);
        EXPECT_EQ(ColourAt(350, 59), kRed);
        EXPECT_EQ(ColourAt(350, 60), kNothing);
        document.Close();
    }
}

TEST_F(LayoutTest, AThinImageRepeatsAcrossItsBoxAndATinyOneOnlySoOften)
{
    m_renderer.images = {{"ui/strip.png", {1, 20}}, {"ui/dot.png", {1, 1}}};
    Show("div { height: 30px; background: url(strip.png) repeat-x }", "<div/>");
    // One quad per column of the box, the last at 399.
    EXPECT_EQ(m_renderer.GetTexturedQuads().size(), 400U);
    EXPECT_EQ(m_renderer.GetTexturedQuads().back(), (Area{399, 0, 1, 20}));

    Get("body").SetProperty("background", "url(dot.png)");
    Frame();
    // One quad per pixel would be 120000, so there must be a limit on how often a tiny image is
    // repeated.
    EXPECT_LT(m_renderer.GetTexturedQuads().size(), 400U * 300U);
}

TEST_F(LayoutTest, TheCascadeGoesBySpecificityOrderStyleAttributeAndProperty)
{
    Show("#a { background: red } div { height: 10px; background: blue } .x { background: blue } .x { background: lime }"
         "#d { background: red !important }",
         "<div id='a' class='x'/><div class='x'/><div id='c' style='background: red'/>"
         "<div id='d' style='background: blue'/>");
    // From top to bottom: the id beats the later class rules, the later of two equal class rules
    // wins, the style attribute beats the div rule, and !important beats the style attribute.
    EXPECT_EQ(ColourAt(0, 5), kRed);
    EXPECT_EQ(ColourAt(0, 15), kLime);
    EXPECT_EQ(ColourAt(0, 25), kRed);
    EXPECT_EQ(ColourAt(0, 35), kRed);

    // A property set from code beats even the style attribute.
    Get("c").SetProperty("background-color", "lime");
    Frame();
    EXPECT_EQ(ColourAt(0, 25), kLime);
}

TEST_F(LayoutTest, PaintingAndHitTestingFollowTheZIndexAndTheClip)
{
    Show("div { position: absolute; left: 0; top: 0; width: 50px; height: 50px }"
         "#top { z-index: 2; width: 10px; background: lime } #clip { overflow: hidden; z-index: 1 }"
         "#wide { width: 90px; height: 20px; background: red } #back { width: 70px; background: blue }",
         "<div id='top'/><div id='clip'><p id='wide'/></div><div id='back'/>");

    // Each x is at an edge. 9 is the last column of top; 49 is the last that clip lets through of
    // wide, which would reach to 90; 50 therefore falls to back, which ends at 70. Hit testing
    // must agree with the painting at each of them.
    for (const auto& [x, colour, id] :
         {std::tuple(9, kLime, "top"), {49, kRed, "wide"}, {50, kBlue, "back"}, {70, kNothing, "body"}})
    {
        m_context->ProcessMouseMove(x, 5, 0);
        EXPECT_EQ(m_context->GetHoverElement(), &Get(id)) << id;
        EXPECT_EQ(ColourAt(x, 5), colour) << id;
    }
}

TEST_F(LayoutTest, PseudoClassesRestyleTheElementAndItsDescendants)
{
    Show("div, p { height: 10px } div:hover { background: red } div:selected { background: blue }"
         "p { display: none; width: 5px; background: lime } div:selected p { display: block }",
         "<div id='a'><p/></div><div/>");

    m_context->ProcessMouseMove(20, 5, 0);
    Frame();
    EXPECT_EQ(ColourAt(0, 5), kRed);
    m_context->ProcessMouseMove(20, 15, 0);
    Frame();
    EXPECT_EQ(ColourAt(0, 5), kNothing);
    EXPECT_EQ(ColourAt(0, 15), kRed);

    // The mouse is over the second div now, so the changes to a come from this class alone. Its p
    // appears as well and covers the first 5 columns, with the blue of a beside it.
    Get("a").SetPseudoClass("selected", true);
    Frame();
    EXPECT_EQ(ColourAt(0, 5), kLime);
    EXPECT_EQ(ColourAt(5, 5), kBlue);
    Get("a").SetPseudoClass("selected", false);
    Frame();
    EXPECT_EQ(ColourAt(0, 5), kNothing);
}

TEST_F(LayoutTest, UpdateLayoutMakesAChangeOfDisplayTakeEffectAtOnce)
{
    Show("div { height: 10px }", "<div id='a'><p id='inner'/></div><div id='b'/>");

    Get("a").SetProperty("display", "none");
    Get("a").UpdateLayout();
    // inner has no display of its own set; it is hidden through its parent. No frame is drawn in
    // this test, so the new positions come from UpdateLayout.
    EXPECT_FALSE(Get("inner").IsVisible());
    EXPECT_EQ(Get("b").GetAbsoluteTop(), 0.0f);

    Get("a").SetProperty("display", "block");
    Get("a").UpdateLayout();
    EXPECT_TRUE(Get("inner").IsVisible());
    EXPECT_EQ(Get("b").GetAbsoluteTop(), 10.0f);
}

TEST_F(LayoutTest, TheWheelMovesTheInnermostBoxThatCanScrollUnlessItIsStopped)
{
    Show("div { overflow: auto } #outer { height: 50px } #inner { height: 90px } p { height: 95px }",
         "<div id='outer'><div id='inner'><p/></div></div>");
    m_context->ProcessMouseMove(5, 5, 0);

    // The inner box can move by 95 - 90 = 5 and the outer one by 90 - 50 = 40. The first step
    // stops at 5 and the rest of it is not passed on; only a step that finds the inner box at its
    // end moves the outer one.
    m_context->ProcessMouseWheel(1, 0);
    EXPECT_EQ(Get("inner").GetScrollTop(), 5.0f);
    EXPECT_EQ(Get("outer").GetScrollTop(), 0.0f);
    m_context->ProcessMouseWheel(1, 0);
    EXPECT_EQ(Get("outer").GetScrollTop(), 40.0f);

    // Stopping the event also stops the scrolling that would follow, and the call returns false.
    Listen(Get("body"), "mousescroll", [](Event& event) { event.StopPropagation(); });
    EXPECT_FALSE(m_context->ProcessMouseWheel(-1, 0));
    EXPECT_EQ(Get("inner").GetScrollTop(), 5.0f);
}

TEST_F(LayoutTest, TextIsUtf8WrapsAndFallsBackToTheFirstFace)
{
    Show("div { width: 50px; line-height: 40px; color: red }", "<div id='text'>Käse Käse</div>");
    const std::vector<Area> glyphs = m_renderer.GetTexturedQuads();
    // Two words of four letters; the space makes no quad. At 50 pixels wide the second word wraps,
    // so its K lies exactly one line height, 40, below the first.
    ASSERT_EQ(glyphs.size(), 8U);
    EXPECT_EQ(m_renderer.draws.at(0).triangles.at(0).colour, kRed);
    EXPECT_GT(glyphs[1].height, glyphs[3].height) << "the umlaut has its dots";
    // Neighbouring glyphs may overlap by up to 2 pixels, but the umlaut must not sit on top of the
    // K.
    EXPECT_GE(glyphs[1].x, glyphs[0].x + glyphs[0].width - 2);
    EXPECT_EQ(glyphs[4], (Area{glyphs[0].x, glyphs[0].y + 40, glyphs[0].width, glyphs[0].height}));

    Get("text").SetProperty("font-family", "'No Such Family'");
    Frame();
    // An unknown family falls back to a face that is loaded, here with the very same glyphs.
    EXPECT_EQ(m_renderer.GetTexturedQuads(), glyphs);

    Get("text").SetProperty("font-size", "32px");
    Frame();
    // Twice the size gives twice the height, give or take the rounding to whole pixels.
    EXPECT_NEAR(m_renderer.GetTexturedQuads().at(0).height, 2 * glyphs[0].height, 2);
}

TEST_F(LayoutTest, AFrameInWhichNoStyleHasChangedReusesWhatWasPainted)
{
    Show("div { height: 20px; background: red } #b:hover { background: blue }",
         "<div id='a' n='1'>a</div><div id='b'/>");
    // Sets the value once before counting, so that setting it again below is no change.
    Get("a").SetProperty("display", "block");
    Frame();
    const std::uintptr_t handles = m_renderer.handlesMade;

    // None of these steps changes a style: no rule reacts to the mouse over a, and the property
    // and the attribute get the values they already have. So the renderer must not be asked for a
    // new handle.
    Frame();
    Click(5, 5);
    m_context->ProcessMouseWheel(1, 0);
    Get("a").SetProperty("display", "block");
    Get("a").SetAttribute("n", 1);
    Frame();
    EXPECT_EQ(m_renderer.handlesMade, handles);
    EXPECT_EQ(ColourAt(100, 25), kRed);

    // Now the hover rule of b applies, and something has to be painted anew.
    m_context->ProcessMouseMove(5, 25, 0);
    Frame();
    EXPECT_GT(m_renderer.handlesMade, handles);
}

TEST_F(LayoutTest, ADocumentThatWouldTakeExponentialTimeIsLoggedAndLeftBlank)
{
    std::string nested = "a";
    for (int i = 0; i < 60; ++i)
    {
        nested = "<p>" + nested + "</p>";
    }
    // No element is called none, so the selector never matches. A search that tried each way to
    // spread its p's over the 60 nested ones would go through billions of them before it gave up.
    Show("body { background: red } none p p p p p p p p p p p p { color: red }", nested);
    Frame();
    // One message, although more than one frame has been drawn. Not even the background of the
    // body is painted.
    ExpectLog({"ui/test.rml: the document can't be laid out"});
    EXPECT_EQ(ColourAt(0, 0), kNothing);

    // The refusal isn't final: once the costly content is gone, the same document is laid out and
    // drawn again.
    Get("body").SetInnerRML("");
    Frame();
    EXPECT_EQ(ColourAt(0, 0), kRed);
}
