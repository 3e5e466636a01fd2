/*
 * Gives tests a virtual screen and handles windows on it through command-line tools. StartDesktop
 * brings up the server and then the window manager, once per process, and both stay for the tests
 * that follow. The window functions take X ids and find DISPLAY in the environment, so they need
 * the desktop first.
 */
#include "support/Display.h"

#include "support/Process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

void StartDisplay()
{
    // Never deleted, so no destructor ends the server while the process is still shutting down.
    static const CProcess* server = nullptr;
    if (server)
    {
        return;
    }
    // With -displayfd 1 the server picks a free display number itself and prints it to its
    // standard output.
    server = new CProcess({"Xvfb", "-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"});

    // The server writes its number on a line of its own once it is ready.
    std::string number;
    ASSERT_TRUE(WaitUntil([&] {
        std::istringstream lines(server->GetOutput());
        // A line that ends at eof has no newline yet and may be cut short: "1" could still become
        // "12".
        while (std::getline(lines, number) && !lines.eof())
        {
            if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
            {
                return true;
            }
        }
        return false;
    })) << server->GetOutput();
    // `number` still holds the line that matched, so "99" gives ":99".
    setenv("DISPLAY", (':' + number).c_str(), 1);
}

void StartDesktop()
{
    static const CProcess* manager = nullptr;
    if (manager)
    {
        return;
    }
    StartDisplay();
    // Openbox announces itself before it handles new windows; its startup command runs when it does.
    manager = new CProcess({"openbox", "--sm-disable", "--startup", "echo ready"});
    ASSERT_TRUE(WaitUntil([] { return manager->GetOutput().find("ready\n") != std::string::npos; }));
}

unsigned long FindWindow(const std::string& title)
{
    std::istringstream lines(RunCommand({"wmctrl", "-l"}));
    // A line holds id, desktop, host and title; getline takes the rest, so titles keep their
    // spaces.
    for (std::string id, desktop, host, name; std::getline(lines >> id >> desktop >> host >> std::ws, name);)
    {
        if (name.starts_with(title))
        {
            // Base 0 accepts the id's 0x prefix.
            return std::strtoul(id.c_str(), nullptr, 0);
        }
    }
    return 0;
}

unsigned long WaitForWindow(const std::string& title)
{
    unsigned long window = 0;
    if (WaitUntil([&] { return (window = FindWindow(title)) != 0; }))
    {
        // With --sync the command returns once the window is active, so keys sent afterwards reach
        // it.
        RunCommand({"xdotool", "windowactivate", "--sync", std::to_string(window)});
    }
    return window;
}

void CloseWindow(unsigned long window)
{
    RunCommand({"wmctrl", "-i", "-c", std::to_string(window)});
}
