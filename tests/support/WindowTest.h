#pragma once

#include "support/WorldTest.h"

#include <Tarvel/Game.h>

#include <SFML/Graphics/Image.hpp>

/// Runs the real game loop in the test's own process, on a display of its own.
class CWindowTest : public CWorldTest
{
protected:
    /// Called once a frame, after the world and the user interface are drawn, until it returns true.
    using Stage = std::function<bool()>;

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    CWindowTest();

    /// Created by the first call.
    static CGame& Game();

    /// Loads the databases, runs the game through the stages, each from a new frame on, and closes the window. A
    /// fatal failure, or a stage that never ends, stops it early.
    static void Play(const std::vector<Stage>& stages);

    /// A stage that is done after one call.
    static Stage Once(std::function<void()> action);

    /// A stage that lasts until a whole fixed step has run.
    static Stage NextStep();

    /// The frame as drawn so far, which is without the fade.
    static sf::Image Capture();

    /// Writes a PNG whose columns of `cellSize` pixels square have these colours.
    void WriteTexture(const std::string& name, const std::vector<sf::Color>& columns, unsigned cellSize) const;
};

namespace sf
{
void PrintTo(const Color& color, std::ostream* stream);
}
