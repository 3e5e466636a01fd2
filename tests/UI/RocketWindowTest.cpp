/*
 * Drives a window and a list control over a document in a libRocket context, with mouse input
 * passed straight to the context. The base fixture loads the document and holds references to it
 * and to the context. The list fixture serves rows from m_names and records in m_values what the
 * selection handler is told. Tests that change the names do so first, then notify the list and
 * update the context, so that the grid has its new rows before one is looked up.
 */
#include "support/Display.h"
#include "support/EngineTest.h"

#include <Tarvel/Game.h>
#include <Tarvel/UI/FileInterfaceRocket.h>
#include <Tarvel/UI/RocketListControl.h>

#include <Rocket/Core/ElementText.h>

using namespace Rocket::Core;
using testing::ElementsAre;

namespace
{
// The fixed height gives the elements a middle to click on. The grid's source is the table
// "default" of the data source "names", the names that the list control and its notifications use.
constexpr const char* kDocument = R"(<rml><head><style>
    div, datagridheader, datagridrow { display: block; height: 20px }
</style></head><body>
    <div id="panel"><div id="button"/></div>
    <datagrid id="list" source="names.default"><col fields="name">Name</col></datagrid>
</body></rml>)";

/// The game's user-interface interfaces, without its window, and one document in a context of the game's size.
class RocketWindowTest : public CEngineTest
{
protected:
    RocketWindowTest()
    {
        StartDisplay();
        CreateGame(400, 300, false);
        // Set before the document is loaded, since libRocket reads it through this interface.
        SetFileInterface(&m_files);
        m_context = CreateContext("test", {400, 300});
        m_sandbox.Write("UI/test.rml", kDocument);
        m_document = m_context->LoadDocument("data/UI/test.rml");
        m_document->Show();
    }

    ~RocketWindowTest() override
    {
        // Gives back the references that came with the created context and the loaded document.
        // The members of a derived fixture are destroyed before this runs, so its list control
        // goes while the document still exists.
        m_document->RemoveReference();
        m_context->RemoveReference();
    }

    Element& Get(const char* id) const { return *m_document->GetElementById(id); }

    /// In the middle of the element, after the frame's update.
    void Click(const Element& element)
    {
        // Brings the layout up to date, as the position below is computed from it.
        m_context->Update();
        m_context->ProcessMouseMove(static_cast<int>(element.GetAbsoluteLeft() + element.GetClientWidth() / 2),
                                    static_cast<int>(element.GetAbsoluteTop() + element.GetClientHeight() / 2), 0);
        // Button 0 is the left one; pressed and released over the same element, it makes a click.
        m_context->ProcessMouseButtonDown(0, 0);
        m_context->ProcessMouseButtonUp(0, 0);
    }

    CFileInterfaceRocket m_files;
    Context* m_context = nullptr;
    ElementDocument* m_document = nullptr;
};

/// A list of names whose row markup carries each name in the attribute "value".
class RocketListControlTest : public RocketWindowTest
{
protected:
    RocketListControlTest()
    {
        m_list.SetNumRowsHandler([this](const String&) { return static_cast<int>(m_names.size()); });
        m_list.SetGetRowHandler([this](StringList& row, const String&, int index, const StringList&) {
            // Escaped because the name goes into markup twice, as an attribute and as text.
            const String name = CRocketListControl::Escape(m_names.at(static_cast<std::size_t>(index)));
            row.push_back("<div value=\"" + name + "\">" + name + "</div>");
        });
        m_list.SetSelectionChangedHandler([this](const geString& value) { m_values.emplace_back(value); });
        m_context->Update();
        m_list.Init(m_document);
    }

    /// The content of a row's cell.
    Element& Field(int row) const
    {
        ElementList rows;
        Get("list").GetElementsByTagName(rows, "datagridrow");
        // From the row to its first cell, and from there to the div that the row handler made.
        // IsSelected goes the same two steps back up.
        return *rows.at(static_cast<std::size_t>(row))->GetFirstChild()->GetFirstChild();
    }

    bool IsSelected(int row) const { return Field(row).GetParentNode()->GetParentNode()->IsPseudoClassSet("selected"); }

    std::vector<std::string> m_names{"a", "b", "c"};
    std::vector<std::string> m_values;
    CRocketListControl m_list{"list", "names", "value"};
};
} // namespace

TEST_F(RocketWindowTest, ShowsAndHidesItsElement)
{
    CRocketWindow window("panel");
    // Hidden before it has an element: the window has to remember this until Init and
    // RefreshLayout apply it.
    window.SetVisible(false);
    window.Init(m_document);
    window.RefreshLayout();
    EXPECT_FALSE(Get("panel").IsVisible());
    EXPECT_FALSE(window.IsVisible());

    window.SetVisible(true);
    window.RefreshLayout();
    EXPECT_TRUE(Get("panel").IsVisible());
}

TEST_F(RocketWindowTest, ReportsAnElementThatIsMissingAndThenLeavesItAlone)
{
    int panelClicks = 0;
    CRocketWindow window("panel");
    window.Init(m_document);
    window.AddEventHandler("nothing", "click", [](Event&) {});
    window.AddEventHandler("button", "click", [&](Event&) { ++panelClicks; });
    ExpectReports({"element with id nothing doesn't exist"});

    int absentClicks = 0;
    CRocketWindow absent("absent");
    absent.Init(m_document);
    // The button does exist in the document, but this window has no element to look in.
    absent.AddEventHandler("button", "click", [&](Event&) { ++absentClicks; });
    ExpectReports({"absent"});
    absent.SetVisible(false);
    absent.RefreshLayout();
    EXPECT_FALSE(absent.IsVisible());

    Click(Get("button"));
    EXPECT_EQ(panelClicks, 1);
    EXPECT_EQ(absentClicks, 0) << "a window without its element has no handlers";
}

TEST_F(RocketWindowTest, RunsBothOfTwoHandlersForOneEventAndNoneOnceItIsGone)
{
    std::vector<int> calls;
    {
        CRocketWindow window("panel");
        window.Init(m_document);
        window.AddEventHandler("button", "click", [&](Event&) { calls.push_back(1); });
        window.AddEventHandler("button", "click", [&](Event&) { calls.push_back(2); });
        // The second handler is reported and yet added, so both run, in the order in which they
        // were added.
        ExpectReports({"There already exists a handler for this event: click for element button"});
        Click(Get("button"));
        EXPECT_THAT(calls, ElementsAre(1, 2));
    }
    // The window is destroyed by now, so its handlers must be detached from the button, which
    // lives on.
    Click(Get("button"));
    EXPECT_THAT(calls, ElementsAre(1, 2));
}

TEST_F(RocketListControlTest, SelectsTheRowClickedLastAndTellsItsValue)
{
    EXPECT_TRUE(IsSelected(0)) << "the first row, once there are rows";
    EXPECT_THAT(m_values, ElementsAre());

    Click(Field(1));
    Click(Field(1));
    Click(*Get("list").GetFirstChild());
    // The first click lets go of the first row, told as an empty value, and then selects "b". The
    // second click on the same row tells nothing.
    EXPECT_THAT(m_values, ElementsAre("", "b")) << "the header selects nothing";
    EXPECT_FALSE(IsSelected(0));
    EXPECT_TRUE(IsSelected(1));

    // Rows 0 to 2 exist, so 3 is past the end: the selection is cleared and nothing takes its
    // place.
    m_list.SelectRow(3, true);
    EXPECT_THAT(m_values, ElementsAre("", "b", ""));
    EXPECT_FALSE(IsSelected(1));
}

TEST_F(RocketListControlTest, LetsGoOfASelectedRowThatTheGridRemoves)
{
    Click(Field(2));
    EXPECT_EQ(m_list.GetSelectedValue(), "c");
    // Shortened before the notice, since the row handlers read this vector. The notice then
    // removes two rows from row 1 on.
    m_names.resize(1);
    m_list.NotifyRowRemove("default", 1, 2);
    EXPECT_EQ(m_list.GetSelectedValue(), "") << "the selected row is gone";
    // Field(0) is looked up before Click does its own update, so the grid has to be current
    // already.
    m_context->Update();
    Click(Field(0));
    // The third value comes from the removal. Nothing is selected after it, so the last click
    // tells "a" without an empty value before it.
    EXPECT_THAT(m_values, ElementsAre("", "c", "", "a"));
    EXPECT_EQ(m_list.GetSelectedValue(), "a");
}

TEST_F(RocketListControlTest, ShowsAndTellsNamesWithMarkupInThemAsTheyAre)
{
    // Holds each character that could end an attribute or start a tag or an entity.
    const std::string name = R"(a"<b>&')";
    m_names.push_back(name);
    m_list.NotifyRowAdd("default", 3, 1);
    m_context->Update();
    // One child means that the <b> in the name stayed text and did not become an element.
    ASSERT_EQ(Field(3).GetNumChildren(), 1);
    EXPECT_EQ(dynamic_cast<ElementText&>(*Field(3).GetFirstChild()).GetText(), String(name.c_str()));
    Click(Field(3));
    EXPECT_THAT(m_values, ElementsAre("", name));
}

TEST_F(RocketListControlTest, ReportsAMissingHandlerAndGivesTheGridNothing)
{
    CRocketListControl bare("bare", "bare", "value");
    StringList row;
    // Without handlers the row stays empty and the count is 0, and each call leaves a report.
    bare.GetRow(row, "default", 0, {"name"});
    EXPECT_EQ(bare.GetNumRows("default"), 0);
    EXPECT_THAT(row, ElementsAre());
    ExpectReports({"No get row handler defined for control bare", "No num rows handler defined for control bare"});
}
