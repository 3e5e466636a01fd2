#pragma once

#include <glm/vec2.hpp>

#include <string>

/// What the engine and the floors of the cases share.
namespace BenchData
{
/// Sprites are one frame of this many pixels square.
constexpr int kFrameSize = 16;
constexpr const char* kSpriteSheet = "textures/box.png";

/// The one shape of every body: a circle, which fits in the unit cell of the lattice with room to spare.
constexpr float kRadius = 0.3f;
constexpr float kDensity = 1.0f;
constexpr float kFriction = 0.2f;

/// Writes the sprite sheet, its resource set "Box" and the archetypes: "Tile" (a sprite), "Crate" (a sprite and a
/// static body), "Mover" (a sprite and a dynamic body) and "Shot" (a projectile, with a sprite and a dynamic body).
void Write();

/// The place of entity `index` of `count`: on a square lattice of unit spacing, centred on the origin.
glm::vec2 GetLatticePoint(int index, int count);

/// Writes the level whose one layer, "main_LD", holds `count` entities of the archetype on the lattice. The
/// components are listed as the editor saves them, without what equals the archetype. Its projection keeps x and y,
/// scaled to pixels, and drops z. Returns the layer file's path.
std::string WriteLatticeLevel(const std::string& level, const std::string& archetype, int count,
                              float pixelsPerUnit = 1.0f);

/// A level with no entities, whose runtime layer takes what is spawned.
void WriteEmptyLevel(const std::string& level);
} // namespace BenchData
