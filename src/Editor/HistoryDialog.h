#pragma once

#include <Tarvel/History.h>
#include <Tarvel/UI/RocketListControl.h>

/// The panel "history": the grid "history_list" of the history's operations, newest at the top. Clicking a row
/// undoes or redoes until that operation is the last one done.
class CHistoryDialog : public CRocketWindow, public IHistoryDialog
{
public:
    /// Registers with the history, which may be null, until destroyed.
    explicit CHistoryDialog(CHistory* history);
    ~CHistoryDialog() override;

    void OnOperationsRemoved(std::uint64_t count) override;
    /// Also selects the new top row.
    void OnOperationAdded(const geString& name) override;
    void OnCurrentOperationChanged(std::uint64_t /*index*/, bool /*redo*/) override {}

private:
    void OnInit() override;

    void GetRow(Rocket::Core::StringList& row, int rowIndex, const Rocket::Core::StringList& columns) const;
    int GetNumRows() const;

    CRocketListControl m_list;
    CHistory* m_history;
};
