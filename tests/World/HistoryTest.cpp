/*
 * Drives the history through adding, undoing, redoing, jumping and resetting, and compares the
 * exact sequence of callbacks. The fixture registers itself as the dialog, so its notes mix what
 * the operations do with what the dialog hears. TakeNotes empties the notes, so each check covers
 * just the calls since the one before.
 */
#include "support/EngineTest.h"

#include <Tarvel/History.h>

namespace
{
/// Notes the operations' callbacks and what the dialog is told, in one sequence.
class HistoryTest : public CEngineTest, public IHistoryDialog
{
protected:
    HistoryTest() { m_history.SetDialog(this); }

    void Add(const std::string& name)
    {
        // The name is copied into both callbacks because they run again long after Add has
        // returned. Whatever the first one writes becomes the entry's name, and writing nothing
        // means that no entry is recorded.
        m_history.AddOperation(
            [this, name](geString& written) {
                EXPECT_EQ(written, "");
                m_notes += "do(" + name + ')';
                written = name;
            },
            [this, name] { m_notes += "undo(" + name + ')'; });
    }

    void Start(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
        {
            Add(name);
        }
        // Leaves the state of a freshly saved history, with the entries done and nothing noted.
        m_history.ClearDirty();
        m_notes.clear();
    }

    std::string TakeNotes() { return std::exchange(m_notes, {}); }

    std::string GetNames() const
    {
        std::string names;
        for (std::uint64_t i = 0; i < m_history.GetOperationCount(); ++i)
        {
            names.append(m_history.GetOperation(i).name).push_back(';');
        }
        return names;
    }

    CHistory& m_history = *CHistory::GetInstance();

private:
    void OnOperationsRemoved(std::uint64_t count) override { m_notes += "[removed " + std::to_string(count) + ']'; }
    void OnOperationAdded(const geString& name) override { m_notes += "[added " + std::string(name) + ']'; }
    void OnCurrentOperationChanged(std::uint64_t index, bool redo) override
    {
        m_notes += (redo ? "[redone " : "[undoing ") + std::to_string(index) + ']';
    }

    std::string m_notes;
};
} // namespace

TEST_F(HistoryTest, ANewOperationDropsWhatCouldBeRedoneAndOneThatRecordsNothingKeepsIt)
{
    Start({"A", "B"});
    m_history.Undo();
    Add("C");
    // Entry 0 is the start, so B is entry 2. B is dropped only after C has run, since its written
    // name decides whether there is anything to record.
    EXPECT_EQ(TakeNotes(), "[undoing 2]undo(B)do(C)[removed 1][added C]");
    EXPECT_EQ(GetNames(), "History start;A;C;");
    EXPECT_TRUE(m_history.IsDirty());

    m_history.Undo();
    m_history.ClearDirty();
    Add("");
    EXPECT_FALSE(m_history.IsDirty()) << "nothing changed since the save";
    m_history.Redo();
    EXPECT_EQ(TakeNotes(), "[undoing 2]undo(C)do()do(C)[redone 2]");
    EXPECT_EQ(GetNames(), "History start;A;C;");
}

TEST_F(HistoryTest, GoToTakesOneStepAtATimeAndStopsAtTheEnd)
{
    Start({"A", "B"});
    m_history.GoTo(2);
    m_history.Redo();
    EXPECT_FALSE(m_history.IsDirty());

    m_history.GoTo(0);
    EXPECT_EQ(TakeNotes(), "[undoing 2]undo(B)[undoing 1]undo(A)");
    EXPECT_TRUE(m_history.IsDirty());
    // Entry 0 itself stays done, hence one.
    EXPECT_EQ(m_history.GetDoneCount(), 1U);

    m_history.Undo();
    m_history.ClearDirty();
    m_history.Undo();
    // Two undos but one note: the second finds nothing left and must not make the history dirty.
    EXPECT_EQ(TakeNotes(), "[undoing 0]");
    EXPECT_FALSE(m_history.IsDirty());
    EXPECT_EQ(m_history.GetDoneCount(), 0U);

    m_history.GoTo(UINT64_MAX);
    EXPECT_EQ(TakeNotes(), "[redone 0]do(A)[redone 1]do(B)[redone 2]");
    EXPECT_TRUE(m_history.IsDirty());
}

TEST_F(HistoryTest, StartsCleanAndIsSoAgainAfterAReset)
{
    EXPECT_EQ(GetNames(), "History start;");
    EXPECT_FALSE(m_history.IsDirty());

    Add("A");
    m_history.Reset();
    // The two removed are A and the old start; A's undo isn't run.
    EXPECT_EQ(TakeNotes(), "do(A)[added A][removed 2][added History start]");
    EXPECT_EQ(GetNames(), "History start;");
    EXPECT_FALSE(m_history.IsDirty());
}
