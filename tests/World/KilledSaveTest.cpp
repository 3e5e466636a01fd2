/*
 * Saves a level from a separate process, kills that process at random moments and checks that each
 * level file holds one complete version or the other. The saver prints a line after each save,
 * which is how the tests time it and wait for it. Files under temporary names show that a kill
 * fell during a write, and a later full save has to clear them away. The second test plants such
 * names by hand to pin down which of them a save may delete.
 */
#include "support/Process.h"
#include "support/WorldTest.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <set>
#include <thread>

namespace
{
// Larger layers take longer to write. With far fewer entities a kill would seldom fall within a
// write, which has to happen at least once for the test to pass.
constexpr int kEntitiesPerLayer = 1500;
constexpr int kKills = 80;
constexpr int kTimedSaves = 4;

/// Above the largest process id that the system can give.
constexpr int kNoProcess = 4194304;

constexpr std::string_view kTemporary = ".tmp";

/// Whether a process has the id that the temporary file's name ends in.
bool IsWriterRunning(const std::string& temporary)
{
    // For "a.xml.123.tmp" the stem is "a.xml.123", its extension ".123" and the result "123". The
    // name must end in a number that fits an int, or this throws.
    const std::string writer = std::filesystem::path(temporary).stem().extension().string().substr(1);
    // Signal 0 sends nothing and only checks that the process exists. EPERM means that it does
    // exist but belongs to another user.
    return kill(std::stoi(writer), 0) == 0 || errno == EPERM;
}

class KilledSaveTest : public CWorldTest
{
protected:
    using Files = std::map<std::string, std::string>;

    // Gives consecutive ids, so that calls with 1 and 1501 fill two layers without a repeated id.
    static std::string Entities(int firstId)
    {
        std::string xml;
        for (int id = firstId; id < firstId + kEntitiesPerLayer; ++id)
        {
            xml += EntityXml("m_entityId='" + std::to_string(id) + "' mPos='" + std::to_string(id) + ",1,0'");
        }
        return xml;
    }

    /// Every file in the level's folder but the temporary ones, by name.
    Files ReadLevel() const
    {
        Files files;
        for (const auto& file : std::filesystem::directory_iterator(m_sandbox.GetPath("world/level0")))
        {
            if (!file.path().string().ends_with(kTemporary))
            {
                files[file.path().filename()] = m_sandbox.Read(file.path());
            }
        }
        return files;
    }

    std::set<std::string> ListTemporaries() const
    {
        std::set<std::string> names;
        for (const auto& file : std::filesystem::directory_iterator(m_sandbox.GetPath("world/level0")))
        {
            if (file.path().string().ends_with(kTemporary))
            {
                names.insert(file.path().filename());
            }
        }
        return names;
    }

    // The default count is for savers that are to be killed: they must still be saving when that
    // happens.
    CProcess StartSaving(int saves = -1) const
    {
        return CProcess({TARVEL_SAVE_IN_LOOP, m_sandbox.GetRoot(), std::to_string(saves)});
    }

    /// Waits until the saver has saved that many times.
    static void AwaitSaves(const CProcess& saver, std::ptrdiff_t count)
    {
        ASSERT_TRUE(WaitUntil([&] {
            const std::string output = saver.GetOutput();
            return std::ranges::count(output, '\n') >= count;
        })) << saver.GetOutput();
    }

    /// How long one save takes, from the end of one to the end of the next.
    std::chrono::microseconds TimeASave() const
    {
        const CProcess saver = StartSaving();
        // Waiting for the first save keeps the start of the process and the loading out of the
        // measurement.
        AwaitSaves(saver, 1);
        const auto start = std::chrono::steady_clock::now();
        AwaitSaves(saver, 1 + kTimedSaves);
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) /
               kTimedSaves;
    }
};
} // namespace

TEST_F(KilledSaveTest, EveryLevelFileIsOldOrNewWhereverTheKillFalls)
{
    WriteLevel({{"a", LayerXml("a", Entities(1))}, {"b", LayerXml("b", Entities(1 + kEntitiesPerLayer))}});
    ASSERT_EQ(StartSaving(1).Wait(), 0);
    // What one save leaves and what two leave are the only contents that the loop accepts. They
    // come from the saver itself, as the hand-written XML may be laid out differently.
    const Files unturned = ReadLevel();
    ASSERT_EQ(StartSaving(2).Wait(), 0);
    const Files turned = ReadLevel();
    ASSERT_NE(unturned.at("a.xml"), turned.at("a.xml"));

    // Each kill falls at a random moment of the save after the first.
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<std::chrono::microseconds::rep> delay(0, TimeASave().count());
    int interruptedWrites = 0;
    std::set<std::string> leftBefore;
    // The counter hides the system's kill() inside this loop; IsWriterRunning stands outside and
    // still calls the function.
    for (int kill = 0; kill < kKills; ++kill)
    {
        {
            CProcess saver = StartSaving();
            AwaitSaves(saver, 1);
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            // A saver that had ended by itself would make this round prove nothing.
            ASSERT_TRUE(saver.IsRunning()) << saver.GetOutput();
        } // The saver is killed with SIGKILL as it goes.

        // A kill during a write leaves the temporary file that was to replace the level's file. The next saver's
        // whole save removes it, unless its writer's id has come back to a running process since.
        const std::set<std::string> left = ListTemporaries();
        // These were there before a saver that completed at least one save, so that save should
        // have removed them.
        for (const std::string& name : leftBefore)
        {
            EXPECT_FALSE(left.contains(name) && !IsWriterRunning(name)) << name << " outlived a save, kill " << kill;
        }
        // Counts only names that are new this round, so a file kept because its id is in use again
        // isn't counted twice.
        interruptedWrites += static_cast<int>(
            std::ranges::count_if(left, [&](const std::string& name) { return !leftBefore.contains(name); }));
        leftBefore = left;

        Files files = ReadLevel();
        for (const auto& [name, content] : unturned)
        {
            // A missing file reads as an empty text here and matches neither version. The lookup
            // also adds it to the map, so the size check below is there for surplus files.
            EXPECT_TRUE(files[name] == content || files[name] == turned.at(name)) << name << " after kill " << kill;
        }
        EXPECT_EQ(files.size(), unturned.size());
    }
    EXPECT_GT(interruptedWrites, 0) << "no kill fell while a file was being written";

    // The last kill had no saver after it, so one undisturbed save has to clear up.
    ASSERT_EQ(StartSaving(1).Wait(), 0);
    for (const std::string& name : ListTemporaries())
    {
        EXPECT_TRUE(IsWriterRunning(name)) << name << " outlived the last save";
    }
}

TEST_F(KilledSaveTest, ASaveRemovesOnlyTheStaleTemporariesOfTheFilesItWrites)
{
    WriteLevel({{"a", LayerXml("a", EntityXml("m_entityId='1'"))}, {"b", LayerXml("b")}});
    enum class EKind
    {
        File,
        Link,
        Folder
    };
    struct SCase
    {
        std::string name;
        bool removed;
        EKind kind = EKind::File;
    };
    const std::string dead = std::to_string(kNoProcess);
    const std::string running = std::to_string(getpid());
    // To be removed, a name must be a file that this save writes, then a dot, digits only and
    // ".tmp", and no process may have that id. The number too large for any integer type counts as
    // dead. So does 0, although kill(0, 0) succeeds, as it addresses the caller's own process
    // group. Links, folders, other files' names and subfolders stay.
    const std::vector<SCase> cases = {
        {"a.xml." + dead + ".tmp", true},
        {"layer_list.xml." + std::to_string(kNoProcess + 1) + ".tmp", true},
        {"a.xml.0.tmp", true},
        {"a.xml.99999999999999999999.tmp", true},
        {"a.xml." + running + ".tmp", false},
        {"b.xml." + dead + ".tmp", false, EKind::Link},
        {"layer_list.xml." + dead + ".tmp", false, EKind::Folder},
        {"c.xml." + dead + ".tmp", false},
        {"xa.xml." + dead + ".tmp", false},
        {"a.xml.tmp", false},
        {"a.xml..tmp", false},
        {"a.xml.12x.tmp", false},
        {"a.xml.-12.tmp", false},
        {"a.xml.+12.tmp", false},
        {"a.xml. 12.tmp", false},
        {"a.xml.12.tmp.bak", false},
        {"a.xml.12.TMP", false},
        {"a.xml.12.xml.tmp", false},
        {"inner/a.xml." + dead + ".tmp", false},
    };
    // The link points here, so the text shows whether the save wrote or deleted through it.
    const std::string outside = "outside.xml";
    m_sandbox.Write(outside, "kept");
    for (const SCase& test : cases)
    {
        const std::filesystem::path path = m_sandbox.GetPath("world/level0/" + test.name);
        switch (test.kind)
        {
        case EKind::File:
            m_sandbox.Write("world/level0/" + test.name, "left");
            break;
        case EKind::Link:
            std::filesystem::create_symlink(m_sandbox.GetPath(outside), path);
            break;
        case EKind::Folder:
            // The folder isn't empty, so that a recursive removal would show as well.
            std::filesystem::create_directories(path / "a.xml");
            break;
        }
    }

    ASSERT_EQ(StartSaving(1).Wait(), 0);
    for (const SCase& test : cases)
    {
        const std::filesystem::path path = m_sandbox.GetPath("world/level0/" + test.name);
        // symlink_status looks at the link itself, where plain exists() would follow it to its
        // target.
        EXPECT_EQ(!std::filesystem::exists(std::filesystem::symlink_status(path)), test.removed) << test.name;
    }
    EXPECT_EQ(m_sandbox.Read(outside), "kept");
    EXPECT_TRUE(std::filesystem::exists(m_sandbox.GetPath("world/level0/layer_list.xml." + dead + ".tmp/a.xml")));
}
