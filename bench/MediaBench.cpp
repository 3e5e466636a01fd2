#include "bench/Case.h"
#include "harness/Sandbox.h"

#include <Tarvel/ResourceManager.h>
#include <Tarvel/Sound/SoundFile.h>

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Context.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
/// The sample's sprite sheets, each as the engine names it and by its path.
struct SSheet
{
    geString name;
    std::string path;
};

std::vector<SSheet>& Sheets()
{
    static std::vector<SSheet> sheets;
    return sheets;
}

void PrepareSheets()
{
    // Active for the whole run, as the game's window is: without one, SFML makes a context for every texture.
    static const sf::Context context;
    GetSandbox().CopySampleData("textures");
    for (const auto& entry : std::filesystem::directory_iterator(GetSandbox().GetPath("textures")))
    {
        Sheets().push_back({geString(("textures/" + entry.path().filename().string()).c_str()), entry.path().string()});
    }
}

/// Each texture goes as soon as it is made, so that the next iteration decodes its file again.
void EngineDecodeSheets(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const SSheet& sheet : Sheets())
        {
            benchmark::DoNotOptimize(CResourceManager::GetInstance()->GetTexture(sheet.name));
        }
    }
}

void FloorDecodeSheets(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const SSheet& sheet : Sheets())
        {
            sf::Texture texture;
            benchmark::DoNotOptimize(texture.loadFromFile(sheet.path));
        }
    }
}

[[maybe_unused]] const bool kSheetsRegistered = RegisterCase({
    .name = "decode_sprite_sheets",
    .target = 1.3,
    .engine = EngineDecodeSheets,
    .floor = FloorDecodeSheets,
    .prepare = PrepareSheets,
});

/// The sample's sounds, by their paths.
std::vector<std::string>& Sounds()
{
    static std::vector<std::string> sounds;
    return sounds;
}

void PrepareSounds()
{
    // A device that plays nothing. SFML closes it with the last buffer, and would open it again for every one.
    setenv("ALSOFT_DRIVERS", "null", 0);
    static const sf::SoundBuffer device;
    GetSandbox().CopySampleData("sounds");
    for (const auto& entry : std::filesystem::directory_iterator(GetSandbox().GetPath("sounds")))
    {
        Sounds().push_back(entry.path().string());
    }
}

void EngineDecodeSounds(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const std::string& sound : Sounds())
        {
            sf::SoundBuffer buffer;
            LoadSoundFile(buffer, sound);
            benchmark::DoNotOptimize(buffer.getSampleCount());
        }
    }
}

void FloorDecodeSounds(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const std::string& sound : Sounds())
        {
            sf::SoundBuffer buffer;
            benchmark::DoNotOptimize(buffer.loadFromFile(sound));
        }
    }
}

[[maybe_unused]] const bool kSoundsRegistered = RegisterCase({
    .name = "decode_sounds",
    .target = 1.3,
    .engine = EngineDecodeSounds,
    .floor = FloorDecodeSounds,
    .prepare = PrepareSounds,
});
} // namespace
