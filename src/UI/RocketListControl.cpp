/*
 * Keeps at most one row of a grid selected and supplies the grid's rows through handlers set from
 * outside. SelectRow and OnClick both clear the old selection, mark the new row through Select and
 * pass its value to Notify, which stores it and calls the change handler. The selected row is held
 * by a reference, so the pointer stays valid even after the grid drops the row.
 */
#include <Tarvel/UI/RocketListControl.h>

#include <Tarvel/Assert.h>

#include <algorithm>
#include <array>
#include <string>

using namespace Rocket::Core;

namespace
{
constexpr const char* kRowTag = "datagridrow";

struct SEntity
{
    char character;
    std::string_view reference;
};

constexpr std::array<SEntity, 5> kEntities{
    {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}}};

/// The row of the grid that the element lies in, or null.
Element* FindRow(Element* element)
{
    // The element itself counts, so a click right on a row finds that row.
    while (element && element->GetTagName() != kRowTag)
    {
        element = element->GetParentNode();
    }
    return element;
}
} // namespace

CRocketListControl::CRocketListControl(const char* windowId, const char* dataSourceName, const char* valueAttribute)
    : CRocketWindow(windowId), DataSource(dataSourceName), m_valueAttribute(valueAttribute)
{
}

CRocketListControl::~CRocketListControl()
{
    if (m_selectedRow)
    {
        m_selectedRow->RemoveReference();
    }
}

String CRocketListControl::Escape(std::string_view text)
{
    std::string escaped;
    for (const char character : text)
    {
        // Each character is looked up once and the result isn't scanned again, so the ampersand
        // that starts a reference is not escaped a second time.
        const auto found = std::ranges::find(kEntities, character, &SEntity::character);
        escaped += found != kEntities.end() ? found->reference : std::string_view(&character, 1);
    }
    return {escaped.data(), escaped.data() + escaped.size()};
}

void CRocketListControl::Init(ElementDocument* document)
{
    // Must come first: it stores the document and root in which the next two calls look up their
    // elements.
    CRocketWindow::Init(document);
    AddEventHandler(GetId().c_str(), "click", [this](const Event& event) { OnClick(event); });
    SelectRow(0, true);
}

void CRocketListControl::GetRow(StringList& row, const String& table, int rowIndex, const StringList& columns)
{
    if (TARVEL_CHECK(m_getRow, "No get row handler defined for control %s", GetId().c_str()))
    {
        m_getRow(row, table, rowIndex, columns);
    }
}

int CRocketListControl::GetNumRows(const String& table)
{
    return TARVEL_CHECK(m_numRows, "No num rows handler defined for control %s", GetId().c_str()) ? m_numRows(table)
                                                                                                  : 0;
}

void CRocketListControl::ClearSelection()
{
    // The member is emptied before the handler runs, so a handler that clears the selection again
    // finds nothing to do.
    if (Element* row = std::exchange(m_selectedRow, nullptr))
    {
        row->SetPseudoClass("selected", false);
        row->RemoveReference();
        Notify("");
    }
}

void CRocketListControl::SelectRow(std::uint64_t index, bool notify)
{
    ElementList rows;
    if (GetRoot())
    {
        GetRoot()->GetElementsByTagName(rows, kRowTag);
    }
    // Happens before the index is checked, so an index past the end, such as 3 of 3 rows, leaves
    // nothing selected.
    ClearSelection();
    if (index >= rows.size())
    {
        return;
    }
    Element& row = *rows[index];
    Select(row);
    if (const Variant* value = row.GetAttribute(m_valueAttribute); notify && value)
    {
        Notify(value->Get<String>());
    }
}

const String& CRocketListControl::GetSelectedValue() const
{
    static const String kNone;
    // A row taken out of the document has no parent, and its value no longer counts.
    const bool removed = m_selectedRow && !m_selectedRow->GetParentNode();
    return removed ? kNone : m_selectedValue;
}

void CRocketListControl::OnClick(const Event& event)
{
    // A click lands on what a cell holds, or on the cell around it.
    Element* row = FindRow(event.GetTargetElement());
    // Clicking the selected row again sends no second notification.
    if (!row || row == m_selectedRow)
    {
        return;
    }
    ClearSelection();
    Select(*row);
    // The value comes from the first element in the row's first cell, wherever in the row the
    // click landed.
    Element* cell = row->GetFirstChild();
    Element* field = cell ? cell->GetFirstChild() : nullptr;
    if (const Variant* value = field ? field->GetAttribute(m_valueAttribute) : nullptr)
    {
        Notify(value->Get<String>());
    }
}

void CRocketListControl::Select(Element& row)
{
    // ClearSelection or the destructor gives this reference back. Select doesn't release an
    // earlier row, so callers clear the selection first.
    row.AddReference();
    m_selectedRow = &row;
    row.SetPseudoClass("selected", true);
}

void CRocketListControl::Notify(const String& value)
{
    // Stored before the call, so that a handler asking for the selected value gets the new one.
    m_selectedValue = value;
    if (m_selectionChanged)
    {
        m_selectionChanged(value.CString());
    }
}
