#include "EditorTest.h"

#include <Tarvel/Diagnostics.h>

#include <algorithm>
#include <filesystem>

namespace
{
constexpr int kSteps = 50;

class ReportTest : public CEditorTest
{
protected:
    ReportTest()
    {
        WriteDatabase("Archetype",
                      ArchetypeXml("Guy", "<CGfxAndSoundComponent/><CCharacterComponent m_defaultWeaponArch='Gun'/>") +
                          ArchetypeXml("Gun", "<CWeaponComponent m_name='Gun'/>"));
        WriteMainLayer("");
    }
};
} // namespace

TEST_F(ReportTest, AGuyPlacedFromTheBrowserReportsItsMissingTerminalOnce)
{
    std::vector<Stage> stages = {Once([] { ClickOn(Get("archetypes_btn")); }), NextStep(), Once([] {
                                     ClickOn(Field(*Rows("archetype_list").at(0)));
                                     ClickAt(PointOf(3, 4));
                                 })};
    std::generate_n(std::back_inserter(stages), kSteps, NextStep);
    Play(stages);
    ASSERT_EQ(Contents().size(), 1U);
    ExpectReports({"Error: no terminal set"});
}

TEST_F(ReportTest, EachFailedSaveShowsItsBoxHoweverSoonTheUserClicksAgain)
{
    // The reports' clock stands still, so each box comes at once after the last.
    SetReportClock([] { return std::chrono::steady_clock::time_point(); });
    Play({NextStep(), Once([this] {
              // A folder where the file should go can't be replaced by it.
              std::filesystem::remove(m_sandbox.GetPath("world/level0/main_LD.xml"));
              std::filesystem::create_directory(m_sandbox.GetPath("world/level0/main_LD.xml"));
              ClickOn(Get("save_btn"));
              ClickOn(Get("save_btn"));
              ExpectReports({"main_LD.xml", "main_LD.xml"});

              // Not asked for by the user: the box of a moment ago stands for it.
              EXPECT_FALSE(World().Save());
              ExpectReports({});
          })});
}
