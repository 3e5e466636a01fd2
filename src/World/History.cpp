#include <Tarvel/History.h>

void CHistory::Reset()
{
    m_doneCount = 0;
    AddOperation([](geString& name) { name = "History start"; }, [] {});
    ClearDirty();
}

void CHistory::AddOperation(std::function<void(geString& name)> doCallback, std::function<void()> undoCallback)
{
    // Only what it records decides: one that names nothing has changed nothing that an undo or a redo must know of, so
    // the rows that could be redone stay, and so does the level's saved state.
    geString name;
    doCallback(name);
    if (name.empty())
    {
        return;
    }
    if (m_dialog && m_doneCount < m_operations.size())
    {
        m_dialog->OnOperationsRemoved(m_operations.size() - m_doneCount);
    }
    m_operations.resize(m_doneCount);
    m_operations.push_back({name, std::move(doCallback), std::move(undoCallback)});
    ++m_doneCount;
    m_dirty = true;
    if (m_dialog)
    {
        m_dialog->OnOperationAdded(name);
    }
}

void CHistory::Undo()
{
    if (m_doneCount == 0)
    {
        return;
    }
    const std::size_t index = m_doneCount - 1;
    if (m_dialog)
    {
        m_dialog->OnCurrentOperationChanged(index, false);
    }
    m_operations[index].undoCallback();
    m_doneCount = index;
    m_dirty = true;
}

void CHistory::Redo()
{
    if (m_doneCount == m_operations.size())
    {
        return;
    }
    const std::size_t index = m_doneCount++;
    geString discardedName;
    m_operations[index].doCallback(discardedName);
    if (m_dialog)
    {
        m_dialog->OnCurrentOperationChanged(index, true);
    }
    m_dirty = true;
}

void CHistory::GoTo(std::uint64_t index)
{
    const std::size_t doneCount = index < m_operations.size() ? index + 1 : m_operations.size();
    while (m_doneCount > doneCount)
    {
        Undo();
    }
    while (m_doneCount < doneCount)
    {
        Redo();
    }
}
