/*
 * Shows a source's table as rows of cells, filled in deferred steps. OnParsed turns the column
 * definitions into a header, widths and one flat list of fields. Notifications then only insert or
 * remove rows and mark the grid stale. OnUpdate later matches the row count to the source's and
 * asks for the unfilled rows alone.
 */
#include "Controls/ElementDataGrid.h"

#include "Controls/DataBindings.h"
#include "Core/Text.h"

#include <Rocket/Core/Log.h>

#include <algorithm>

namespace Rocket::Controls
{
namespace
{

using Core::Element;
using Core::Reference;
using Core::String;

struct Row final : Element
{
    Row() : Element("datagridrow") {}

    // Set when the row's values are asked for. A filled row is not asked for again, so changed
    // values need the row removed and added anew.
    bool filled = false;
};

Element& AppendElement(Element& parent, const String& tag)
{
    const auto child = Reference<Element>::Adopt(new Element(tag));
    parent.AppendChild(child.Get());
    return *child;
}

} // namespace

ElementDataGrid::ElementDataGrid() : Element("datagrid"), m_body(Reference<Element>::Adopt(new Element("datagridbody")))
{
    DataBindings::Get().grids.push_back(this);
}

ElementDataGrid::~ElementDataGrid()
{
    std::erase(DataBindings::Get().grids, this);
}

void ElementDataGrid::OnRowAdd(const String& table, int firstRow, int count)
{
    if (table == m_table)
    {
        // A negative index would find no child, and so put the rows at the end.
        InsertRows(std::max(firstRow, 0), count);
        MarkStale();
    }
}

void ElementDataGrid::OnRowRemove(const String& table, int firstRow, int count)
{
    if (table == m_table)
    {
        RemoveRows(firstRow, count);
        MarkStale();
    }
}

void ElementDataGrid::Reset()
{
    OnRowRemove(m_table, 0, m_body->GetNumChildren());
}

void ElementDataGrid::OnParsed()
{
    const std::string source = GetAttribute<String>("source", "").CString();
    if (const std::size_t dot = source.find('.'); dot != std::string::npos)
    {
        m_sourceName = Core::MakeString(source.substr(0, dot));
        m_table = Core::MakeString(source.substr(dot + 1));
    }
    else
    {
        Core::Log::Message(Core::Log::LT_WARNING, "A data grid's source is \"%s\", not name.table", source.c_str());
    }

    Core::ElementList definitions;
    GetElementsByTagName(definitions, "col");
    // The search also finds the columns of nested grids, which are not this grid's to take.
    std::erase_if(definitions, [this](const Element* definition) { return definition->GetParentNode() != this; });
    Element& header = AppendElement(*this, "datagridheader");
    for (Element* definition : definitions)
    {
        // Integer division: three columns get 33% each.
        AddColumn(*definition, header, Core::MakeString(std::to_string(100 / definitions.size()) + "%"));
        RemoveChild(definition);
    }
    AppendChild(m_body.Get());
}

void ElementDataGrid::OnUpdate()
{
    const auto findSource = [this] { return DataBindings::Get().FindSource(m_sourceName); };
    // Clears the flag before the source is asked anything, so that a notification during those
    // calls survives for the next update.
    if (!std::exchange(m_stale, false) || !findSource())
    {
        return;
    }
    const int count = std::max(findSource()->GetNumRows(m_table), 0);
    // With 8 rows and a count of 5, this removes 3 from index 5 and nothing is inserted. With 3
    // rows, the -2 removes nothing and 2 rows are appended.
    RemoveRows(count, m_body->GetNumChildren() - count);
    InsertRows(m_body->GetNumChildren(), count - m_body->GetNumChildren());

    // A source that notifies or dies while it is being asked makes the grid stale again, and leaves the rest for later.
    for (int index = 0; index < count && !m_stale; ++index)
    {
        // The reference keeps the row alive if the source removes it during GetRow.
        const Reference row(dynamic_cast<Row*>(m_body->GetChild(index)));
        if (row && !std::exchange(row->filled, true))
        {
            Core::StringList values;
            findSource()->GetRow(values, m_table, index, m_fields);
            // FillRow takes one value per field without checking for the end, so a short answer is
            // padded with empty text.
            values.resize(m_fields.size());
            FillRow(*row, values);
        }
    }
}

void ElementDataGrid::AddColumn(Element& definition, Element& header, const String& defaultWidth)
{
    const String fields = definition.GetAttribute<String>("fields", "");
    Column& column = m_columns.emplace_back(Column{0, definition.GetAttribute("width", defaultWidth)});
    for (const std::string_view field : Core::Split(fields.CString(), ','))
    {
        m_fields.push_back(Core::MakeString(field));
        ++column.fieldCount;
    }

    Element& title = AppendElement(header, "datagridcolumn");
    title.SetProperty("width", column.width);
    while (Element* content = definition.GetFirstChild())
    {
        title.AppendChild(content);
    }
}

void ElementDataGrid::InsertRows(int firstRow, int count)
{
    // Looked up once, so the new rows keep their order in front of it; null appends them.
    Element* next = m_body->GetChild(firstRow);
    for (int i = 0; i < count; ++i)
    {
        const auto row = Reference<Row>::Adopt(new Row);
        for (const Column& column : m_columns)
        {
            AppendElement(*row, "datagridcell").SetProperty("width", column.width);
        }
        m_body->InsertBefore(row.Get(), next);
    }
}

void ElementDataGrid::RemoveRows(int firstRow, int count)
{
    // Later rows move up after each removal, so the index stays the same.
    while (count > 0 && m_body->RemoveChild(m_body->GetChild(firstRow)))
    {
        --count;
    }
}

void ElementDataGrid::FillRow(Element& row, const Core::StringList& values) const
{
    // Runs on across the columns: with field counts 2 and 1, the first cell joins values 0 and 1,
    // and the second takes value 2.
    auto value = values.begin();
    int cellIndex = 0;
    for (const Column& column : m_columns)
    {
        String markup;
        for (std::size_t i = 0; i < column.fieldCount; ++i)
        {
            markup += *value++;
        }
        if (Element* cell = row.GetChild(cellIndex++))
        {
            cell->SetInnerRML(markup);
        }
    }
}

void ElementDataGrid::MarkStale()
{
    m_stale = true;
    RequestUpdate();
}

} // namespace Rocket::Controls
