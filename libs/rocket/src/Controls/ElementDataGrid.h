#pragma once

#include <Rocket/Core/Element.h>

#include <vector>

namespace Rocket::Controls
{

/// `<datagrid source="name.table">`, whose children `<col fields="a,b" width="50%">title</col>` give way to
///
///     datagridheader > datagridcolumn > the title
///     datagridbody > datagridrow > datagridcell > the markup of the column's fields
class ElementDataGrid final : public Core::Element
{
public:
    ElementDataGrid();
    ~ElementDataGrid() override;

    const Core::String& GetSourceName() const { return m_sourceName; }

    void OnRowAdd(const Core::String& table, int firstRow, int count);
    void OnRowRemove(const Core::String& table, int firstRow, int count);
    /// Drops every row; the next update asks whichever source there is then.
    void Reset();

private:
    struct Column
    {
        std::size_t fieldCount = 0;
        Core::String width;
    };

    void OnParsed() override;
    void OnUpdate() override;

    void AddColumn(Element& definition, Element& header, const Core::String& defaultWidth);
    void InsertRows(int firstRow, int count);
    void RemoveRows(int firstRow, int count);
    void FillRow(Element& row, const Core::StringList& values) const;
    void MarkStale();

    Core::String m_sourceName;
    Core::String m_table;
    std::vector<Column> m_columns;
    Core::StringList m_fields; ///< Of all columns, in order.
    Core::Reference<Element> m_body;
    bool m_stale = true;
};

} // namespace Rocket::Controls
