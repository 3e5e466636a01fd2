#pragma once

#include <string>
#include <string_view>

namespace sf
{
class Texture;
}

constexpr unsigned kMaxImageSide = 16384;
constexpr unsigned long long kMaxImagePixels = 1ULL << 26;

struct SImageCheck
{
    /// The bytes start as an image of a form that the engine reads: PNG, JPEG, BMP, GIF, PSD or TGA.
    bool isImage = false;
    /// Why SFML must not decode them, or null: no such form, or a size that is 0 or that would take more memory than
    /// any texture may have (kMaxImageSide on either side, kMaxImagePixels in all).
    const char* problem = nullptr;
};

SImageCheck CheckImageFile(std::string_view bytes);

/// Loads a whole image file into the texture. A file that can't be read, or that CheckImageFile refuses, is
/// reported and leaves the texture as it was.
void LoadTextureFile(sf::Texture& texture, const std::string& nativePath);
