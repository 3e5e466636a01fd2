/*
 * Plays a list of stages inside the engine's own loop, through the callback that the game calls
 * after rendering. Each frame calls the current stage once, and a true result moves on to the
 * next. Play closes the window to make Run return, then checks how many stages were done.
 */
#include "support/WindowTest.h"

#include "support/Display.h"

#include <Tarvel/Database.h>

#include <SFML/Graphics/Texture.hpp>

CWindowTest::CWindowTest()
{
    StartDisplay();
    WriteTexture("textures/fadescreen.png", {sf::Color::Black}, kWidth);
}

CGame& CWindowTest::Game()
{
    // The game is kept for the whole process, so later calls reuse it.
    static IGame* const game = CreateGame(kWidth, kHeight, false);
    return static_cast<CGame&>(*game);
}

void CWindowTest::Play(const std::vector<Stage>& stages)
{
    const sf::Time patience = sf::seconds(60.0f);
    sf::Clock stageClock;
    std::size_t done = 0;

    CDatabaseCollection::GetInstance()->LoadAllDatabases();
    Game().SetPostRenderCallback([&] {
        if (done < stages.size() && stages[done]())
        {
            ++done;
            stageClock.restart();
        }
        // The clock restarts with each finished stage, so the limit holds for one stage and not
        // for the whole run.
        if (done == stages.size() || HasFatalFailure() || stageClock.getElapsedTime() > patience)
        {
            Game().GetWindow()->close();
        }
    });
    Game().Run();
    // The callback refers to this function's locals and must not outlive them.
    Game().SetPostRenderCallback({});
    EXPECT_EQ(done, stages.size()) << "the game ended in this stage";
}

CWindowTest::Stage CWindowTest::Once(std::function<void()> action)
{
    return [action = std::move(action)] {
        action();
        return true;
    };
}

CWindowTest::Stage CWindowTest::NextStep()
{
    // The flag is shared because a posted task may run after the stage itself is gone.
    return [stepped = std::make_shared<bool>(false)] {
        World().PostWorldUpdateTask([stepped] { *stepped = true; });
        return *stepped;
    };
}

sf::Image CWindowTest::Capture()
{
    const sf::RenderWindow& window = *Game().GetWindow();
    sf::Texture texture;
    texture.create(window.getSize().x, window.getSize().y);
    texture.update(window);
    return texture.copyToImage();
}

void CWindowTest::WriteTexture(const std::string& name, const std::vector<sf::Color>& columns, unsigned cellSize) const
{
    sf::Image image;
    // Three colours with a cellSize of 4 give an image 12 by 4 pixels, the second colour starting
    // at x = 4.
    image.create(cellSize * static_cast<unsigned>(columns.size()), cellSize);
    for (unsigned i = 0; i < columns.size(); ++i)
    {
        sf::Image cell;
        cell.create(cellSize, cellSize, columns[i]);
        image.copy(cell, i * cellSize, 0);
    }
    std::filesystem::create_directories(m_sandbox.GetPath(name).parent_path());
    image.saveToFile(m_sandbox.GetPath(name));
}

void sf::PrintTo(const Color& color, std::ostream* stream)
{
    *stream << "rgba(" << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ')';
}
