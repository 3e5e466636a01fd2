/*
 * Shows the history as a grid that asks back for its rows. The history announces operations added
 * or removed, the grid then fetches the row count and the cells, and each cell carries its
 * operation's index, which returns through the selection handler to GoTo.
 */
#include "Editor/HistoryDialog.h"

#include <charconv>

using namespace Rocket::Core;

namespace
{
/// The grids' one table.
constexpr const char* kTable = "default";
} // namespace

CHistoryDialog::CHistoryDialog(CHistory* history)
    : CRocketWindow("history"), m_list("history_list", "history_list", "historyop_name"), m_history(history)
{
    if (m_history)
    {
        m_history->SetDialog(this);
    }
}

CHistoryDialog::~CHistoryDialog()
{
    if (m_history)
    {
        // Otherwise the history would keep a pointer to a destroyed dialog.
        m_history->SetDialog(nullptr);
    }
}

void CHistoryDialog::OnOperationsRemoved(std::uint64_t count)
{
    if (m_history)
    {
        m_list.NotifyRowRemove(kTable, 0, static_cast<int>(count));
    }
}

void CHistoryDialog::OnOperationAdded(const geString& /*name*/)
{
    if (m_history)
    {
        m_list.NotifyRowAdd(kTable, 0, 1);
    }
    m_list.SelectRow(0, true);
}

void CHistoryDialog::OnInit()
{
    m_list.Init(GetDocument());
    m_list.SetGetRowHandler([this](StringList& row, const String& /*table*/, int rowIndex, const StringList& columns) {
        GetRow(row, rowIndex, columns);
    });
    m_list.SetNumRowsHandler([this](const String& /*table*/) { return GetNumRows(); });
    m_list.SetSelectionChangedHandler([this](const geString& value) {
        std::uint64_t index = 0;
        const char* end = value.data() + value.size();
        // The whole value must be a number: "12" goes to operation 12, while "12a" stops short of
        // the end and is ignored, as is the empty value of a row without an operation.
        if (m_history && !value.empty() && std::from_chars(value.data(), end, index).ptr == end)
        {
            m_history->GoTo(index);
        }
    });
}

void CHistoryDialog::GetRow(StringList& row, int rowIndex, const StringList& columns) const
{
    // With 5 operations, row 0 is operation 4 and row 4 is operation 0; row 5 gives -1 and gets an
    // empty cell.
    const std::int64_t index = GetNumRows() - 1 - std::int64_t{rowIndex};
    const bool exists = m_history && index >= 0;
    for (const String& column : columns)
    {
        String& cell = row.emplace_back();
        if (column == "Operations")
        {
            const std::string value = exists ? std::to_string(index) : "";
            const String name =
                exists ? CRocketListControl::Escape(m_history->GetOperation(static_cast<std::uint64_t>(index)).name)
                       : "";
            // The attribute must have the name that the constructor gives the list.
            cell = "<div historyop_name=\"" + String(value.c_str()) + "\" >" + name + "</div>";
        }
    }
}

int CHistoryDialog::GetNumRows() const
{
    return m_history ? static_cast<int>(m_history->GetOperationCount()) : 0;
}
