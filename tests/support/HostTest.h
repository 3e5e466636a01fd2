#pragma once

#include "harness/Sandbox.h"
#include "support/Process.h"

#include <gmock/gmock.h>

#include <SFML/Graphics/Image.hpp>

#include <memory>

/// Drives one of the sample's programs from outside, as a person would: on a desktop of its own, with a copy of the
/// sample's data.
class CHostTest : public testing::Test
{
protected:
    CHostTest();

    /// Starts "tarvel_game" or "tarvel_editor", and no more.
    void Launch(const std::string& program);

    /// Starts it and waits until its window has the focus and its first frame-rate title, by when it has faded in.
    void LaunchAndWait(const std::string& program);

    /// Waits for the program to end and returns its exit status; -1 when it doesn't end.
    int WaitForExit();

    std::string GetTitle() const;
    sf::Image Screenshot() const;

    /// Runs xdotool, as in `Input({"keydown", "w"})`.
    static void Input(std::vector<std::string> arguments);

    /// In pixels from the window's top left corner.
    void MoveMouse(int x, int y) const;

    CSandbox m_sandbox;
    std::unique_ptr<CProcess> m_host;
    unsigned long m_window = 0;
};
