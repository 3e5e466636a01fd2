/*
 * Runs a host program from a sandbox and operates it as a user would. The constructor prepares the
 * desktop and the sample data; Launch starts the program, and LaunchAndWait also sets m_window,
 * which the title, screenshot and mouse functions rely on.
 */
#include "support/HostTest.h"

#include "support/Display.h"

namespace fs = std::filesystem;

CHostTest::CHostTest()
{
    StartDesktop();
    m_sandbox.CopySampleData();
}

void CHostTest::Launch(const std::string& program)
{
    // A host finds its data by where it lies.
    const fs::path copy = m_sandbox.GetRoot() / "bin" / program;
    fs::create_directories(copy.parent_path());
    // Skipping an existing copy lets one test launch the same program twice.
    fs::copy_file(fs::path(TARVEL_HOST_FOLDER) / program, copy, fs::copy_options::skip_existing);
    m_host = std::make_unique<CProcess>(std::vector<std::string>{copy});
}

void CHostTest::LaunchAndWait(const std::string& program)
{
    Launch(program);
    // The bracket opens the frame rate, so this waits longer than for the bare title.
    m_window = WaitForWindow("Tarvel engine v0.1 (");
    // This leaves only the present function; callers need ASSERT_NO_FATAL_FAILURE to stop too.
    ASSERT_NE(m_window, 0U) << m_host->GetOutput();
}

int CHostTest::WaitForExit()
{
    // Gives -1 when the program is still running after the wait.
    return WaitUntil([this] { return !m_host->IsRunning(); }) ? m_host->Wait() : -1;
}

std::string CHostTest::GetTitle() const
{
    const std::string line = RunCommand({"xdotool", "getwindowname", std::to_string(m_window)});
    return line.substr(0, line.find('\n'));
}

sf::Image CHostTest::Screenshot() const
{
    return TakeScreenshot(m_window);
}

void CHostTest::Input(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "xdotool");
    // Any output from xdotool counts as a failure.
    EXPECT_EQ(RunCommand(arguments), "");
}

void CHostTest::MoveMouse(int x, int y) const
{
    Input({"mousemove", "--window", std::to_string(m_window), std::to_string(x), std::to_string(y)});
}
