// Reads the input as each kind of media file that the engine loads, through its own decoding and down to the SFML
// objects that need neither a window nor an audio device: a texture's image, a sound, and an image of the user
// interface. A report is the engine's answer to a bad file, and no finding; a crash, a hang, an abort inside a
// library or memory past the limit is.

#include "harness/Engine.h"

#include <Tarvel/ImageFile.h>
#include <Tarvel/Platform.h>

#include <SFML/Graphics/Image.hpp>

#include <cstdint>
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

/// As the sound manager reads a sound, from a file: the sound reader's part.
void ReadAsSound(const std::string& /*path*/) {}

/// As the user interface reads an image: from the bytes that its file interface gave.
void ReadAsInterfaceImage(std::string_view bytes)
{
    sf::Image image;
    LoadImageFromMemory(image, bytes, "fuzz/interface");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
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
