// Reads the input as each kind of media file that the engine loads, through its own decoding and down to the SFML
// objects that need no window: a texture's image, a sound's buffer on OpenAL's silent device, and an image of the user
// interface. A report is the engine's answer to a bad file, and no finding; a crash, a hang, an abort inside a
// library or memory past the limit is.

#include "harness/Engine.h"

#include <Tarvel/ImageFile.h>
#include <Tarvel/Platform.h>
#include <Tarvel/Sound/SoundFile.h>

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
/// The engine heap holds no media, only what the reports need.
constexpr std::uint64_t kHeapSize = std::uint64_t{16} << 20;

/// The application root, removed as the process ends.
const CSandbox& Sandbox()
{
    static const CSandbox sandbox;
    return sandbox;
}

/// As a sprite sheet or the screen fade is read: from a file.
void ReadAsTexture(const std::string& path)
{
    sf::Image image;
    LoadImageFile(image, path);
}

/// As the sound manager reads a sound, from a file.
void ReadAsSound(const std::string& path)
{
    sf::SoundBuffer buffer;
    LoadSoundFile(buffer, path);
    if (buffer.getSampleCount() > kMaxSoundSamples)
    {
        std::abort();
    }
}

/// As the user interface reads an image: from the bytes that its file interface gave.
void ReadAsInterfaceImage(std::string_view bytes)
{
    sf::Image image;
    LoadImageFromMemory(image, bytes, "fuzz/interface");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // A device that plays nothing, and needs no sound card. SFML closes it with the last buffer, and would open it
    // again for every input.
    setenv("ALSOFT_DRIVERS", "null", 1);
    static const sf::SoundBuffer device;
    StartEngine(Sandbox(), kHeapSize);
    SetMessageBoxHandler([](const SMessageBox&) { return SMessageBox::EAnswer::Ok; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Sandbox().Write("media", std::string(bytes));
    const std::string path = Sandbox().GetPath("media").string();
    ReadAsTexture(path);
    ReadAsSound(path);
    ReadAsInterfaceImage(bytes);
    return 0;
}
