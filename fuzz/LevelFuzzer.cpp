// Loads databases and a level from the input, spawns every archetype into it, fresh and then out of the pool, fires
// each weapon among them once, steps it and saves it. Then loads what was saved, and saves and steps it: the second
// save must leave every file as the first left it. Every screen point must convert to a finite world position.
//
// The input is a set of files separated by lines that hold only "%%", in the order of kFiles. Missing files stay
// missing; text after the last file is ignored.

#include "harness/DataFiles.h"
#include "harness/Engine.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/WeaponComponent.h>
#include <Tarvel/Database.h>
#include <Tarvel/EntitySystem.h>
#include <Tarvel/Platform.h>
#include <Tarvel/ResourceManager.h>
#include <Tarvel/Sound/SoundManager.h>
#include <Tarvel/World.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace
{
constexpr std::uint64_t kHeapSize = std::uint64_t{256} << 20;
constexpr std::string_view kSeparator = "\n%%\n";
constexpr int kSteps = 3;

constexpr const char* kFiles[] = {
    "databases/Archetype.xml", "databases/ResourceSet.xml", "world/level0/layer_list.xml",
    "world/level0/floor.xml",  "world/level0/main_LD.xml",
};

/// The application root, removed as the process ends.
const CSandbox& Sandbox()
{
    static const CSandbox sandbox;
    return sandbox;
}

/// Sounds that the resource sets and weapons of an input may name: a good one, one whose header would divide by zero,
/// a pipe, and their folder. None of them may stop or hang the engine.
void WriteSounds()
{
    using namespace std::string_view_literals;
    constexpr std::string_view kTone = "RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0"
                                       "\x02\0\x10\0data\x08\0\0\0\x01\x10\x02\x20\x03\x30\x04\x40"sv;
    Sandbox().Write("sounds/tone.wav", std::string(kTone));
    Sandbox().Write("sounds/bad.wav", std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0"sv));
    mkfifo(Sandbox().GetPath("sounds/pipe").c_str(), 0600);
}

void WriteFiles(std::string_view input)
{
    std::filesystem::remove_all(Sandbox().GetPath("world"));
    std::filesystem::remove_all(Sandbox().GetPath("databases"));
    Sandbox().Write("databases/database_list.xml", DatabaseListXml({"ResourceSet", "Archetype"}));
    for (const char* name : kFiles)
    {
        if (input.data() == nullptr)
        {
            return;
        }
        const std::size_t end = input.find(kSeparator);
        Sandbox().Write(name, std::string(input.substr(0, end)));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + kSeparator.size());
    }
}

std::map<std::string, std::string> ReadLevel()
{
    std::map<std::string, std::string> files;
    std::error_code missing;
    for (const auto& file : std::filesystem::directory_iterator(Sandbox().GetPath("world/level0"), missing))
    {
        files[file.path().filename()] = Sandbox().Read(file.path());
    }
    return files;
}

/// As a character does with the weapon it carries.
void Fire(const CHandle<CEntity>& entity)
{
    if (auto* weapon = entity.IsValid() ? entity->GetComponent<CWeaponComponent>() : nullptr)
    {
        weapon->Fire(glm::vec2(entity->GetPos()), {1.0f, 0.0f}, entity->GetId(), 0);
    }
}

/// The editor and the sample convert the mouse thus.
void CheckProjection()
{
    constexpr glm::vec2 kPoints[] = {{0.0f, 0.0f}, {640.0f, -360.0f}, {-1e30f, 1e30f}};
    for (const glm::vec2& point : kPoints)
    {
        const glm::vec3 position = CWorld::GetInstance()->IsoToThreeD(point, 0.0f, 1.0f);
        if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        {
            std::abort();
        }
    }
}

/// Spawns an entity of each archetype, as players and projectiles are spawned, steps, fires the weapons among them,
/// steps, and unspawns them into the pool.
void SpawnEveryArchetype()
{
    const CDatabase* archetypes = CDatabaseCollection::GetInstance()->GetDatabase("Archetype");
    CEntitySystem& entities = *CEntitySystem::GetInstance();
    std::vector<CHandle<CEntity>> spawned;
    for (std::size_t i = 0; archetypes && i < archetypes->GetItemCount(); ++i)
    {
        if (CArchetype* archetype = archetypes->GetItem<CArchetype>(i))
        {
            spawned.push_back(entities.SpawnFromArchetype(glm::vec3(0.0f), archetype, false, nullptr, false));
        }
    }
    StepWorld(kSteps);
    for (const CHandle<CEntity>& entity : spawned)
    {
        Fire(entity);
    }
    StepWorld(kSteps);
    for (const CHandle<CEntity>& entity : spawned)
    {
        entities.UnSpawnEntity(entity);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    StartEngine(Sandbox(), kHeapSize);
    // Without a display the states load without their textures, which is reported once.
    // Bad data is reported; reports are what the engine is meant to give, so they are not findings.
    SetMessageBoxHandler([](const SMessageBox&) { return SMessageBox::EAnswer::Ok; });
    ISoundManager::InitSingleton();
    WriteSounds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteFiles({reinterpret_cast<const char*>(data), size});

    CDatabaseCollection::GetInstance()->LoadAllDatabases();
    CWorld::GetInstance()->Load("level0");
    CheckProjection();
    SpawnEveryArchetype();
    SpawnEveryArchetype();
    StepWorld(kSteps);
    CWorld::GetInstance()->Save();
    UnloadLevel();
    const std::map<std::string, std::string> saved = ReadLevel();

    CWorld::GetInstance()->Load("level0");
    CWorld::GetInstance()->Save();
    if (ReadLevel() != saved)
    {
        std::abort();
    }
    StepWorld();
    UnloadLevel();
    CResourceManager::ResetInstance(nullptr);
    CDatabaseCollection::ResetInstance(nullptr);
    return 0;
}
