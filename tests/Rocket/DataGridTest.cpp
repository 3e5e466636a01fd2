/*
 * Drives a data grid from a source held in memory and checks which rows it makes, when it fills
 * them and what it draws. The fixture loads the grid before a test creates its source; the two
 * find each other by name, "list.main" being the table "main" of the source "list". The grid asks
 * its questions during Frame, while a notification adds or removes row elements at once and leaves
 * new ones empty until the next Frame. The tests therefore change names first, then notify, and
 * draw a frame before they expect content.
 */
#include "RocketTest.h"

#include <Rocket/Controls/DataSource.h>

using namespace Rocket::Core;
using testing::ElementsAre;

namespace
{
/// Each field of a row is a `<div>` that names the row in its attribute "name", and holds the field's name.
struct Source final : Rocket::Controls::DataSource
{
    explicit Source(StringList initialNames) : DataSource("list"), names(std::move(initialNames)) {}

    // Counts the question, so that a test can prove that an idle frame asks nothing. Any table but
    // "main" is empty.
    int GetNumRows(const String& table) override
    {
        ++questions;
        return table == "main" ? static_cast<int>(names.size()) : 0;
    }

    void GetRow(StringList& row, const String&, int index, const StringList& columns) override
    {
        ++questions;
        for (const String& column : columns)
        {
            // at() throws if the grid asks for a row that the source no longer has, so a stale
            // index can't pass unnoticed.
            row.push_back("<div name='" + names.at(static_cast<std::size_t>(index)) + "'>" + column + "</div>");
        }
    }

    /// What a data source's owner would call.
    using DataSource::NotifyRowAdd;
    using DataSource::NotifyRowRemove;

    StringList names;
    int questions = 0;
};

class DataGridTest : public RocketTest
{
protected:
    /// The grid is 200 x 100 pixels, and its header and rows are 20 high.
    DataGridTest()
    {
        Load("datagrid { width: 200px; height: 100px; scrollbar-color: lime blue }"
             "datagridheader, datagridrow { height: 20px } datagridrow { background: red } div { display: inline }",
             "<datagrid id='grid' source='list.main'>"
             "<col fields='a' width='25%'>Title</col><col fields='b, c' width='100px'/></datagrid>")
            .Show();
    }

    // Collected anew on each call, since frames and notifications add and remove rows.
    ElementList Rows() const
    {
        ElementList rows;
        Get("grid").GetElementsByTagName(rows, "datagridrow");
        return rows;
    }

    /// Empty for a row that is not filled yet.
    StringList Names() const
    {
        StringList names;
        for (const Element* row : Rows())
        {
            // The first child of a row is its first cell, and the first child of that is the div
            // made by GetRow. It is null until the grid has filled the row.
            const Element* content = row->GetFirstChild()->GetFirstChild();
            names.push_back(content ? content->GetAttribute<String>("name", "") : "");
        }
        return names;
    }
};
} // namespace

TEST_F(DataGridTest, AsksItsSourceAtTheNextUpdateAndThenNoMore)
{
    Source source({"x", "y"});
    // This second grid is closed before any frame, so it must not add to the count.
    Load("", "<datagrid source='list.main'/>").Close();
    EXPECT_EQ(source.questions, 0);

    Frame();
    Frame();
    // One question for the number of rows and one for each of the two rows, all in the first of
    // the two frames.
    EXPECT_EQ(source.questions, 3);
    ASSERT_THAT(Names(), ElementsAre("x", "y"));
    const Element& row = *Rows()[1];
    ASSERT_EQ(row.GetNumChildren(), 2);
    // Below the header of 20 pixels and the first row of 20. The second cell starts at 25% of 200,
    // which is 50.
    EXPECT_EQ(row.GetAbsoluteTop(), 40.0f);
    EXPECT_EQ(row.GetChild(1)->GetTagName(), "datagridcell");
    EXPECT_EQ(row.GetChild(1)->GetNumChildren(), 2);
    EXPECT_EQ(row.GetChild(1)->GetAbsoluteLeft(), 50.0f);
    EXPECT_EQ(row.GetChild(1)->GetClientWidth(), 100.0f);
}

TEST_F(DataGridTest, NotificationsChangeTheRowsAtOnceAndKeepTheOthers)
{
    Source source({"x", "y", "z"});
    Frame();
    const ElementList before = Rows();
    // Keeps the removed row alive, so that it can be asked for its parent afterwards.
    const Reference removed(before[0]);

    source.names = {"y", "new", "z"};
    // The rows go from x y z to y z, then to y, an empty one, z. The other table's notification
    // and the removal at 3, just past the last row, change nothing.
    source.NotifyRowRemove("main", 0, 1);
    source.NotifyRowAdd("main", 1, 1);
    source.NotifyRowAdd("other", 0, 1);
    source.NotifyRowRemove("main", 3, 5);
    EXPECT_THAT(Names(), ElementsAre("y", "", "z"));
    EXPECT_FALSE(removed->GetParentNode());

    Frame();
    EXPECT_EQ(Names(), source.names);
    EXPECT_THAT(Rows(), ElementsAre(before[1], testing::_, before[2]));
}

TEST_F(DataGridTest, ARowAddedBeforeTheFirstUpdateIsNotCountedTwice)
{
    Source source({"new", "old"});
    // The source already counts the new row when it announces it. The grid must end with two rows,
    // not three, and keep the element it made here.
    source.NotifyRowAdd("main", 0, 1);
    const ElementList added = Rows();
    Frame();
    EXPECT_EQ(Names(), source.names);
    EXPECT_EQ(Rows().at(0), added.at(0));
}

TEST_F(DataGridTest, FollowsSourcesThatComeAndGo)
{
    Frame();
    const Source older({"old"});
    {
        // Has the same name as the older source and takes over from it. Its destructor empties the
        // grid without a frame, and the next frame goes back to the older one.
        const Source newer({"new", "newer"});
        Frame();
        EXPECT_EQ(Names(), newer.names);
    }
    EXPECT_THAT(Names(), ElementsAre());
    Frame();
    EXPECT_EQ(Names(), older.names);
}

TEST_F(DataGridTest, ALongListScrollsIsClippedAndShowsWhereItStands)
{
    Source source(StringList(20, "x"));
    Frame();
    EXPECT_EQ(ColourAt(100, 99), kRed);
    EXPECT_EQ(ColourAt(100, 100), kNothing);
    EXPECT_EQ(ColourAt(195, 10), kLime);
    EXPECT_EQ(ColourAt(195, 90), kBlue);

    // The cells end at 150, so at 170 the row itself is under the mouse and not a div in it.
    m_context->ProcessMouseMove(170, 90, 0);
    m_context->ProcessMouseWheel(1000, 0);
    Frame();
    // Header and rows are 20 + 20 * 20 = 420 high, of which 100 show, so scrolling ends at 320.
    // One wheel step back then moves 64, to 256.
    EXPECT_EQ(Get("grid").GetScrollTop(), 320.0f);
    EXPECT_EQ(m_context->GetHoverElement(), Rows().back());
    EXPECT_EQ(ColourAt(195, 10), kBlue);
    EXPECT_EQ(ColourAt(195, 90), kLime);

    m_context->ProcessMouseWheel(-1, 0);
    EXPECT_EQ(Get("grid").GetScrollTop(), 256.0f);
    // Row 100 is the first below the grid, so the wheel no longer reaches it.
    m_context->ProcessMouseMove(170, 100, 0);
    m_context->ProcessMouseWheel(-1, 0);
    EXPECT_EQ(m_context->GetHoverElement(), &Get("body"));
    EXPECT_EQ(Get("grid").GetScrollTop(), 256.0f);

    // Two rows and the header need only 60 pixels, so the scroll offset returns to 0 and the bar
    // disappears.
    source.names.resize(2);
    source.NotifyRowRemove("main", 2, 18);
    Frame();
    EXPECT_EQ(Rows().at(0)->GetAbsoluteTop(), 20.0f);
    EXPECT_EQ(ColourAt(195, 10), kNothing);
}

TEST_F(DataGridTest, RowsOutOfSightCostNothingToDrawAndTheRestShareDrawCalls)
{
    const auto drawRows = [this](std::size_t count) {
        const Source source(StringList(count, "x"));
        Frame();
        std::vector<std::size_t> vertexCounts;
        for (const RecordingRenderer::Draw& draw : m_renderer.draws)
        {
            vertexCounts.push_back(draw.triangles.size());
        }
        return vertexCounts;
    };

    // Eight rows and the header are 180 high and already overflow the grid, so both lists have a
    // scrollbar and the same rows in view. The other 192 must add no draw call and no triangle.
    EXPECT_EQ(drawRows(200), drawRows(8));
    EXPECT_THAT(m_renderer.draws.size(), testing::AllOf(testing::Ge(2U), testing::Le(4U)));
}
