#pragma once

#include <SFML/Graphics/Image.hpp>

#include <string>

/// Starts an Xvfb for this test alone and points DISPLAY at it. It lasts until the process has ended, because SFML
/// talks to it even then. Further calls do nothing.
void StartDisplay();

/// The same, with a window manager.
void StartDesktop();

/// What the screen shows within the window of that X id; empty when the window is gone.
sf::Image TakeScreenshot(unsigned long window);

/// The id of the window whose title starts with the text; 0 when there is none. Needs the window manager.
unsigned long FindWindow(const std::string& title);

/// Waits for that window and gives it the focus; 0 when it doesn't come.
unsigned long WaitForWindow(const std::string& title);

/// As a click on its close button would.
void CloseWindow(unsigned long window);
