/*
 * Checks how the engine finds its directories from the path of its host program, and how it joins,
 * converts and trims strings. Most tests work on plain strings. The two that depend on the real
 * host path run twice: the outer run finds no expectation in the environment, so it sets one and
 * starts a copy of the test program in another folder. The copy finds the expectation, starts the
 * engine and compares.
 */
#include "support/EngineTest.h"
#include "support/Process.h"

#include <Tarvel/Filesystem.h>
#include <Tarvel/Platform.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace
{
namespace fs = std::filesystem;

using FilesystemTest = CEngineTest;

/// Set for the copy of the test program that a host test starts, to what that copy is to expect.
constexpr const char* kCopysExpectation = "TARVEL_COPYS_EXPECTATION";

std::string AsEnginePath(std::string path)
{
    std::ranges::replace(path, '/', '\\');
    return path;
}

/// Runs the current test again in a copy of this program in root/bin, as the host that the engine finds there, and
/// expects it to pass.
void RunThisTestAt(const fs::path& root, const std::function<std::string(const fs::path& program)>& expectation)
{
    const fs::path program = root / "bin" / "engine_tests";
    fs::create_directories(program.parent_path());
    std::error_code error;
    // A hard link spares copying the whole program, but it can not cross file systems, hence the
    // copy below. The link in /proc is resolved first, so that the program's own file is linked.
    fs::create_hard_link(fs::read_symlink("/proc/self/exe"), program, error);
    if (error)
    {
        fs::copy_file(fs::read_symlink("/proc/self/exe"), program);
    }

    // Has to be set before the copy starts, which takes over the environment. It is removed at the
    // end, or a later host test in this process would take itself for the copy.
    setenv(kCopysExpectation, expectation(program).c_str(), 1);
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    CProcess copy({program.string(), std::string("--gtest_filter=") + test.test_suite_name() + '.' + test.name()});
    EXPECT_EQ(copy.Wait(), 0) << copy.GetOutput();
    // The exit code alone is not enough, since gtest also returns 0 when a filter matches no test.
    EXPECT_THAT(copy.GetOutput(), testing::HasSubstr("[  PASSED  ] 1 test"));
    unsetenv(kCopysExpectation);
}
} // namespace

TEST_F(FilesystemTest, SplitsTheHostPathIntoModuleDirectoryAndRoot)
{
    const CFilesystem game(geString("C:\\Game\\bin\\game.exe"));
    EXPECT_EQ(game.GetModuleDirectory(), "C:\\Game\\bin\\");
    EXPECT_EQ(game.GetApplicationRoot(), "C:\\Game\\");
    // Without a backslash the module directory is empty, and the root becomes a lone backslash, as
    // EnsureEndBackslash makes of an empty path.
    const CFilesystem bare(geString("game.exe"));
    EXPECT_EQ(bare.GetModuleDirectory(), "");
    EXPECT_EQ(bare.GetApplicationRoot(), "\\");

    // A backslash at the end does not count as a level of its own. A name without any backslash
    // comes back unchanged.
    EXPECT_EQ(CFilesystem::GetParentDir("C:\\a\\b\\"), "C:\\a");
    EXPECT_EQ(CFilesystem::GetParentDir("C:\\a\\b"), "C:\\a");
    EXPECT_EQ(CFilesystem::GetParentDir("name"), "name");
    EXPECT_EQ(CFilesystem::EnsureEndBackslash(""), "\\");
    EXPECT_EQ(CFilesystem::EnsureEndBackslash("C:\\a\\"), "C:\\a\\");
    EXPECT_EQ(CFilesystem::EnsureEndBackslash("C:\\a"), "C:\\a\\");
}

TEST_F(FilesystemTest, JoinsPathsAsTheyStandAndOpensThemNatively)
{
    const geString root = CFilesystem::GetInstance()->GetApplicationRoot();
    // Joining keeps doubled and mixed separators as they are given; they are made one when the
    // path is turned into a native one.
    EXPECT_EQ(CFilesystem::PathRelativeToRoot("data//databases//database_list.xml"),
              root + "data//databases//database_list.xml");
    EXPECT_EQ(CFilesystem::PathRelativeToData("world\\level0"), root + "data\\world\\level0");
    EXPECT_EQ(ToNativePath(CFilesystem::PathRelativeToRoot("data//fonts\\\\Delicious-Roman.otf")),
              m_sandbox.GetPath("fonts/Delicious-Roman.otf").string());
    // Each run of separators becomes one slash, even a mixed one, and those at the start and the
    // end stay.
    EXPECT_EQ(ToNativePath("\\a//b\\/c\\"), "/a/b/c/");
}

TEST_F(FilesystemTest, TrimsAsciiWhiteSpaceInPlace)
{
    geString blank(" \t\n\v\f\r");
    EXPECT_EQ(&Trim(blank), &blank);
    EXPECT_EQ(blank, "");
    geString letters("  a b \n");
    EXPECT_EQ(Trim(letters), "a b");
    geString left(" a ");
    EXPECT_EQ(TrimLeft(left), "a ");
    geString right(" a ");
    EXPECT_EQ(TrimRight(right), " a");
    // The byte 0xA0 can be part of a UTF-8 character, so cutting it off would break text that ends
    // in one.
    geString high("\xA0x\xA0");
    EXPECT_EQ(Trim(high), "\xA0x\xA0") << "bytes above 0x7F are no white space";
}

TEST(FilesystemHostTest, FindsTheRootOfAHostWhosePathIsLong)
{
    if (const char* expected = std::getenv(kCopysExpectation))
    {
        Tarvel_Init(std::uint64_t{1} << 20);
        EXPECT_EQ(CFilesystem::GetInstance()->GetModuleDirectory(), expected);
        // The program lies in the folder bin of the root, so the root with "bin\" added is the
        // module directory again.
        EXPECT_EQ(CFilesystem::GetInstance()->GetApplicationRoot() + "bin\\", expected);
        return;
    }
    const CSandbox sandbox;
    fs::path root = sandbox.GetRoot();
    // Each round adds 51 characters until the root is longer than 300. Many short folders are used
    // because file systems commonly limit one name to 255 bytes.
    while (root.string().size() <= 300)
    {
        root /= std::string(50, 'd');
    }
    RunThisTestAt(root, [](const fs::path& program) { return AsEnginePath(program.parent_path().string() + '/'); });
}

using FilesystemReportTest = CReportingTest;

TEST_F(FilesystemReportTest, ReportsOnceAtTheStartThatAFolderOfTheHostHoldsABackslash)
{
    if (const char* expected = std::getenv(kCopysExpectation))
    {
        Tarvel_Init(std::uint64_t{1} << 20);
        // Both calls build a path from the root, yet one report is expected for the whole run.
        CFilesystem::PathRelativeToData("databases");
        CFilesystem::PathRelativeToData("world");
        ExpectReports({"The program's path " + std::string(expected) + " holds a backslash"});
        return;
    }
    const CSandbox sandbox;
    // On this platform a backslash is an ordinary character of a name, so "my\game" is a single
    // folder. The expected path stays in its native form.
    RunThisTestAt(sandbox.GetRoot() / "my\\game", [](const fs::path& program) { return program.string(); });
}
