#pragma once

#include <Tarvel/Containers.h>
#include <Tarvel/Singleton.h>

#include <functional>

struct SHistoryOperation
{
    geString name;

    /// Performs the operation and writes its name; it runs again for every redo.
    std::function<void(geString& name)> doCallback;
    std::function<void()> undoCallback;
};

/// What the history tells the dialog that shows it.
class TARVEL_API IHistoryDialog
{
public:
    /// Called before the newest `count` operations are dropped.
    virtual void OnOperationsRemoved(std::uint64_t count) = 0;
    virtual void OnOperationAdded(const geString& name) = 0;

    /// Called with the operation that is about to be undone, or has just been redone.
    virtual void OnCurrentOperationChanged(std::uint64_t index, bool redo) = 0;

protected:
    ~IHistoryDialog() = default;
};

/// The editing operations done on the level, oldest first. Their callbacks must not change the history.
class TARVEL_API CHistory : public CSingleton<CHistory>
{
public:
    CHistory() { Reset(); }

    /// Forgets everything and starts again, clean, with the one operation "History start".
    void Reset();

    /// Performs the operation; when it writes a name, drops what could have been redone and records it. One that
    /// writes no name must change nothing in the level: it leaves the rows and the dirty flag as they were.
    void AddOperation(std::function<void(geString& name)> doCallback, std::function<void()> undoCallback);

    /// These do nothing at either end of the history.
    void Undo();
    void Redo();

    /// Undoes or redoes until that operation is the last one done, or the history ends.
    void GoTo(std::uint64_t index);

    /// How many operations are done, from the first on: the current one is the one before that index.
    std::uint64_t GetDoneCount() const { return m_doneCount; }

    /// The index must be below the count.
    const SHistoryOperation& GetOperation(std::uint64_t index) const { return m_operations[index]; }
    std::uint64_t GetOperationCount() const { return m_operations.size(); }

    /// Null for none. The dialog is not owned.
    void SetDialog(IHistoryDialog* dialog) { m_dialog = dialog; }

    /// Whether anything was done, undone or redone since ClearDirty.
    bool IsDirty() const { return m_dirty; }
    void ClearDirty() { m_dirty = false; }
    /// For a change to the level that no operation records: the duplicates of a paste, which follow the mouse.
    void MarkDirty() { m_dirty = true; }

private:
    geVector<SHistoryOperation> m_operations;

    /// The operations from this index on are undone.
    std::size_t m_doneCount = 0;

    IHistoryDialog* m_dialog = nullptr;
    bool m_dirty = false;
};
