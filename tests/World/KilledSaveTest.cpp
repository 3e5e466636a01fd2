#include "support/Process.h"
#include "support/WorldTest.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace
{
constexpr int kEntitiesPerLayer = 1500;
constexpr int kKills = 80;
constexpr int kTimedSaves = 4;

class KilledSaveTest : public CWorldTest
{
protected:
    using Files = std::map<std::string, std::string>;

    static std::string Entities(int firstId)
    {
        std::string xml;
        for (int id = firstId; id < firstId + kEntitiesPerLayer; ++id)
        {
            xml += EntityXml("m_entityId='" + std::to_string(id) + "' mPos='" + std::to_string(id) + ",1,0'");
        }
        return xml;
    }

    /// Every file in the level's folder, by name.
    Files ReadLevel() const
    {
        Files files;
        for (const auto& file : std::filesystem::directory_iterator(m_sandbox.GetPath("world/level0")))
        {
            files[file.path().filename()] = m_sandbox.Read(file.path());
        }
        return files;
    }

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
    const Files unturned = ReadLevel();
    ASSERT_EQ(StartSaving(2).Wait(), 0);
    const Files turned = ReadLevel();
    ASSERT_NE(unturned.at("a.xml"), turned.at("a.xml"));

    // Each kill falls at a random moment of the save after the first.
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<std::chrono::microseconds::rep> delay(0, TimeASave().count());
    int interruptedWrites = 0;
    for (int kill = 0; kill < kKills; ++kill)
    {
        {
            CProcess saver = StartSaving();
            AwaitSaves(saver, 1);
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            ASSERT_TRUE(saver.IsRunning()) << saver.GetOutput();
        } // The saver is killed with SIGKILL as it goes.

        // A kill during a write leaves the temporary file that was to replace the level's file.
        for (const auto& file : std::filesystem::directory_iterator(m_sandbox.GetPath("world/level0")))
        {
            interruptedWrites += file.path().extension() == ".tmp" && std::filesystem::remove(file) ? 1 : 0;
        }
        Files files = ReadLevel();
        for (const auto& [name, content] : unturned)
        {
            EXPECT_TRUE(files[name] == content || files[name] == turned.at(name)) << name << " after kill " << kill;
        }
        EXPECT_EQ(files.size(), unturned.size());
    }
    EXPECT_GT(interruptedWrites, 0) << "no kill fell while a file was being written";
}
