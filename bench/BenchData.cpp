/*
 * Writes the textures, databases and levels that the cases load, as files in the sandbox. Small
 * helpers build the XML as strings, one piece nested in the next, and the document and file
 * functions of the harness wrap and store the result. Write puts down the shared sprite and the
 * archetypes, while the level functions add one folder each, whose entities refer to those
 * archetypes by name. The same constants shape the collision circles here and in the bare Box2D
 * floor, so both sides simulate equal bodies.
 */
#include "bench/BenchData.h"

#include "bench/Case.h"
#include "harness/DataFiles.h"
#include "harness/Sandbox.h"

#include <SFML/Graphics/Image.hpp>

#include <cmath>

namespace
{
constexpr unsigned kFadeWidth = 1920;
constexpr unsigned kFadeHeight = 1080;

// The leading space lets calls be chained straight after a tag's name. The value goes through
// std::to_string, so 16 becomes mFrameWidth='16' and 0.3f becomes m_radius='0.300000', with six
// decimals.
template <class T>
std::string Attribute(const std::string& name, T value)
{
    return ' ' + name + "='" + std::to_string(value) + '\'';
}

std::string ShapesXml()
{
    return "<m_collisionShapes><CCollisionCircle2D" + Attribute("m_radius", BenchData::kRadius) +
           Attribute("m_density", BenchData::kDensity) + Attribute("m_friction", BenchData::kFriction) +
           "/></m_collisionShapes>";
}

// The type is the number of a b2BodyType: 0 for a static body, 2 for a dynamic one.
std::string BodyXml(int bodyType)
{
    return "<CRigidBody2DComponent" + Attribute("m_bodyType", bodyType) + '>' + ShapesXml() +
           "</CRigidBody2DComponent>";
}

/// What a level file lists for an entity of the archetype: the classes of its components, and the containers.
std::string SavedComponentsXml(const std::string& archetype)
{
    const std::string sprite = "<CGfxAndSoundComponent/>";
    // Anything but "Tile" gets a body, which repeats the shapes but leaves m_bodyType to the
    // archetype.
    return archetype == "Tile" ? sprite : sprite + "<CRigidBody2DComponent>" + ShapesXml() + "</CRigidBody2DComponent>";
}

/// A PNG of one colour.
void WriteImage(const std::string& name, unsigned width, unsigned height, sf::Color colour)
{
    sf::Image image;
    image.create(width, height, colour);
    // Saving doesn't create missing folders, so the parent has to exist first.
    std::filesystem::create_directories(GetSandbox().GetPath(name).parent_path());
    image.saveToFile(GetSandbox().GetPath(name).string());
}

void WriteLevelFiles(const std::string& level, const std::string& layer, float pixelsPerUnit)
{
    GetSandbox().Write("world/" + level + "/layer_list.xml", LayerListXml({"main_LD"}, std::to_string(pixelsPerUnit)));
    GetSandbox().Write("world/" + level + "/main_LD.xml", layer);
}
} // namespace

void BenchData::Write()
{
    WriteImage(kSpriteSheet, static_cast<unsigned>(kFrameSize), static_cast<unsigned>(kFrameSize),
               sf::Color(200, 120, 40));
    // The game loads it when it starts; the sample's is as large, and as black.
    WriteImage("textures/fadescreen.png", kFadeWidth, kFadeHeight, sf::Color::Black);

    const std::string state = std::string("<CState mName='default' mSpritesheetPath='") + kSpriteSheet + '\'' +
                              Attribute("mFrameWidth", kFrameSize) + Attribute("mFrameHeight", kFrameSize) +
                              Attribute("mFrameCount", 1) + Attribute("mFrameCenterX", kFrameSize / 2) +
                              Attribute("mFrameCenterY", kFrameSize / 2) + "/>";
    const std::string sprite = "<CGfxAndSoundComponent mResourceSet='Box'/>";
    GetSandbox().Write("databases/database_list.xml", DatabaseListXml({"ResourceSet", "Archetype"}));
    GetSandbox().Write(
        "databases/ResourceSet.xml",
        DatabaseXml("ResourceSet", "<CResourceSet mName='Box'><mStates>" + state + "</mStates></CResourceSet>"));
    GetSandbox().Write(
        "databases/Archetype.xml",
        DatabaseXml("Archetype", ArchetypeXml("Tile", sprite) + ArchetypeXml("Crate", sprite + BodyXml(0)) +
                                     ArchetypeXml("Mover", sprite + BodyXml(2)) +
                                     ArchetypeXml("Shot", sprite + BodyXml(2) + "<CProjectileComponent/>")));
}

glm::vec2 BenchData::GetLatticePoint(int index, int count)
{
    // The smallest square that holds the count, filled row by row; the count must be at least 1,
    // or the division below is by zero. For 10000 the side is 100 and the middle 49.5, so index 0
    // lies at (-49.5, -49.5). For 20000 the side is 142, and the last index ends at row 140,
    // column 119, which leaves the rest of the square empty.
    const int side = static_cast<int>(std::ceil(std::sqrt(count)));
    const int row = index / side;
    const int column = index % side;
    const float middle = static_cast<float>(side - 1) / 2.0f;
    return {static_cast<float>(column) - middle, static_cast<float>(row) - middle};
}

std::string BenchData::WriteLatticeLevel(const std::string& level, const std::string& archetype, int count,
                                         float pixelsPerUnit)
{
    std::string entities;
    const std::string components = SavedComponentsXml(archetype);
    for (int i = 0; i < count; ++i)
    {
        const glm::vec2 point = GetLatticePoint(i, count);
        // Ids run from 1 to the count, one above the lattice index.
        entities += EntityXml("m_archetypeName='" + archetype + "' mPos='" + std::to_string(point.x) + ',' +
                                  std::to_string(point.y) + ",0'" + Attribute("m_entityId", i + 1),
                              components);
    }
    WriteLevelFiles(level, LayerXml("main_LD", entities), pixelsPerUnit);
    return GetSandbox().GetPath("world/" + level + "/main_LD.xml").string();
}

void BenchData::WriteEmptyLevel(const std::string& level)
{
    WriteLevelFiles(level, LayerXml("main_LD"), 1.0f);
}
