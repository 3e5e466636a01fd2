#pragma once

#include <Tarvel/ImageFile.h>

#include <string>
#include <string_view>

namespace sf
{
class Texture;
}

struct SDecodedImage;

/// What LoadImageFile and LoadImageFromMemory do, into pixels that can go to a texture without a copy.
bool ReadImageFile(const std::string& nativePath, SDecodedImage& image);
bool DecodeImage(std::string_view bytes, const std::string& name, SDecodedImage& image);

/// Puts the pixels into the texture. An image larger than the display's textures may be is reported with the name,
/// and leaves the texture as it was; false then.
bool MakeTexture(sf::Texture& texture, const SDecodedImage& image, const std::string& name);

/// Loads a whole image file into the texture through ReadImageFile. A file that can't be read, or whose texture can't
/// be made, leaves the texture as it was; false then.
bool LoadTextureFile(sf::Texture& texture, const std::string& nativePath);
