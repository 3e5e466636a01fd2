#pragma once

#include <Tarvel/Export.h>

#include <string>
#include <string_view>

namespace sf
{
class Image;
}

/// The largest image that the engine reads, on either side and in all: 256 MiB as 32-bit colour.
constexpr unsigned kMaxImageSide = 16384;
constexpr unsigned long long kMaxImagePixels = 1ULL << 26;

/// Decodes a PNG or JPEG file into the image, as 32-bit colour, with the engine's own decoders, which are bounded by
/// kMaxImageSide and kMaxImagePixels before they allocate. Only a regular file is opened. Every other form, and a file
/// that can't be read, leaves the image empty and returns false: a missing file quietly, any other with one report
/// that names the file and the reason. Textures, the screen fade and the user interface read their images so.
TARVEL_API bool LoadImageFile(sf::Image& image, const std::string& nativePath);

/// The same for bytes already read. `name` is what the report calls them.
TARVEL_API bool LoadImageFromMemory(sf::Image& image, std::string_view bytes, const std::string& name);
