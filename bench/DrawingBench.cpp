#include "bench/BenchData.h"
#include "bench/Case.h"
#include "harness/Sandbox.h"

#include <Tarvel/Game.h>
#include <Tarvel/World.h>

#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>

namespace
{
constexpr int kCount = 10000;

/// The lattice of 100 by 100 sprites, 16 pixels square, then covers 600 pixels square in the middle of the window:
/// every sprite is in view, and most overlap their neighbours.
constexpr float kPixelsPerUnit = 6.0f;

/// Halfway between two steps, so that the sprites interpolate their positions.
constexpr float kAlpha = 0.5f;

void Prepare()
{
    BenchData::Write();
    BenchData::WriteLatticeLevel("level0", "Tile", kCount, kPixelsPerUnit);
}

/// Until the drawing is on the screen, not only queued.
void Finish()
{
    glFinish();
}

void EngineDraw(benchmark::State& state)
{
    for (auto _ : state)
    {
        CWorld::GetInstance()->Draw(kAlpha);
        Finish();
    }
}

void FloorDraw(benchmark::State& state)
{
    sf::Texture texture;
    texture.loadFromFile(GetSandbox().GetPath(BenchData::kSpriteSheet).string());
    std::vector<sf::Sprite> sprites(kCount, sf::Sprite(texture));
    for (int i = 0; i < kCount; ++i)
    {
        const glm::vec2 corner =
            BenchData::GetLatticePoint(i, kCount) * kPixelsPerUnit - glm::vec2(BenchData::kFrameSize / 2.0f);
        sprites[static_cast<std::size_t>(i)].setPosition(corner.x, corner.y);
    }
    sf::RenderWindow& window = *CGame::GetInstance()->GetWindow();
    window.setView(CGame::GetInstance()->GetGameView());
    for (auto _ : state)
    {
        for (const sf::Sprite& sprite : sprites)
        {
            window.draw(sprite);
        }
        Finish();
    }
}

[[maybe_unused]] const bool kRegistered = RegisterCase({
    .name = "draw_10000_sprites",
    .target = 1.2,
    .engine = EngineDraw,
    .floor = FloorDraw,
    .prepare = Prepare,
    .inGame = true,
});
} // namespace
