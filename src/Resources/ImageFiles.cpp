#include "Resources/ImageFiles.h"

#include <Tarvel/Assert.h>

#include "Core/ByteReader.h"
#include "Platform/System.h"
#include "Resources/ImageDecoding.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cctype>
#include <new>

namespace
{
/// Room beside an image's pixels for what its form keeps with them: a PNG's filter byte for each row, its deflate
/// blocks' and chunks' frames (under 1 MiB at the pixel bound, even in chunks of 8 KiB), and metadata such as a
/// colour profile; a JPEG of noise at the highest quality is 4.1 bytes a pixel.
constexpr std::size_t kMaxImageFileAllowance = std::size_t{16} << 20;
/// An image of kMaxImagePixels in 32-bit pixels that its form keeps unpacked, with the allowance.
constexpr std::size_t kMaxImageFileSize = kMaxImagePixels * 4 + kMaxImageFileAllowance;

struct SForm
{
    const char* name;
    std::size_t offset;
    std::string_view signature;
};

/// Forms that games may hold but that the engine doesn't decode: each would need a decoder of its own, made for
/// hostile input. Targa has no signature of its own and is known by its name.
constexpr SForm kRefusedForms[] = {
    {"BMP", 0, "BM"},           {"GIF", 0, "GIF87a"},   {"GIF", 0, "GIF89a"},           {"PSD", 0, "8BPS"},
    {"HDR", 0, "#?RADIANCE\n"}, {"HDR", 0, "#?RGBE\n"}, {"PIC", 0, "\x53\x80\xF6\x34"}, {"TIFF", 0, {"II*\0", 4}},
    {"TIFF", 0, {"MM\0*", 4}},  {"WebP", 8, "WEBPVP8"},
};

/// A Netpbm image: "P1" to "P7" and a space.
bool IsNetpbm(std::string_view bytes)
{
    return bytes.size() > 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7' &&
           std::isspace(static_cast<unsigned char>(bytes[2])) != 0;
}

bool HasExtension(std::string_view name, std::string_view extension)
{
    return name.size() >= extension.size() &&
           std::ranges::equal(name.substr(name.size() - extension.size()), extension, [](char letter, char lower) {
               return std::tolower(static_cast<unsigned char>(letter)) == lower;
           });
}

const char* FindRefusedForm(std::string_view bytes, std::string_view name)
{
    const CByteReader file(bytes);
    for (const auto& [form, offset, signature] : kRefusedForms)
    {
        if (file.HasAt(offset, signature))
        {
            return form;
        }
    }
    if (IsNetpbm(bytes))
    {
        return "PNM";
    }
    return HasExtension(name, ".tga") ? "TGA" : nullptr;
}

std::string Decode(std::string_view bytes, std::string_view name, SDecodedImage& image)
{
    const CByteReader file(bytes);
    if (file.HasAt(0, "\x89PNG\r\n\x1A\n"))
    {
        return DecodePng(bytes, image);
    }
    if (file.HasAt(0, "\xFF\xD8\xFF"))
    {
        return DecodeJpeg(bytes, image);
    }
    if (bytes.empty())
    {
        return "it is empty";
    }
    if (const char* form = FindRefusedForm(bytes, name))
    {
        return std::string("it is a ") + form + " image; the engine reads PNG and JPEG";
    }
    return "it is no PNG or JPEG image";
}

/// A decoder that fails leaves no pixels, and the image is then empty. False, with a report, when the copy can't
/// have its memory, which leaves it empty too.
bool CopyPixels(const SDecodedImage& decoded, sf::Image& image, const std::string& name)
{
    try
    {
        if (decoded.pixels)
        {
            image.create(decoded.width, decoded.height, decoded.pixels.get());
            return true;
        }
    }
    catch (const std::bad_alloc&)
    {
        image.create(0, 0);
        return TARVEL_CHECK(false, "Could not read the image %s: %s", name.c_str(), kNoMemoryForImage);
    }
    image.create(0, 0);
    return true;
}
} // namespace

const char* CheckImageSize(std::uint64_t width, std::uint64_t height)
{
    if (width == 0 || height == 0)
    {
        return "its width or height is 0";
    }
    if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels)
    {
        return "it is larger than any texture may be";
    }
    return nullptr;
}

const char* ReservePixels(std::uint64_t width, std::uint64_t height, SDecodedImage& image)
{
    if (const char* problem = CheckImageSize(width, height))
    {
        return problem;
    }
    image.pixels.reset(new (std::nothrow) std::uint8_t[width * height * 4]);
    if (!image.pixels)
    {
        return kNoMemoryForImage;
    }
    image.width = static_cast<unsigned>(width);
    image.height = static_cast<unsigned>(height);
    return nullptr;
}

bool DecodeImage(std::string_view bytes, const std::string& name, SDecodedImage& image)
{
    std::string problem;
    try
    {
        problem = Decode(bytes, name, image);
    }
    catch (const std::bad_alloc&)
    {
        image = {};
        problem = kNoMemoryForImage;
    }
    return TARVEL_CHECK(problem.empty(), "Could not read the image %s: %s", name.c_str(), problem.c_str());
}

bool ReadImageFile(const std::string& nativePath, SDecodedImage& image)
{
    std::string bytes;
    if (const std::error_code error = Platform::ReadRegularFile(nativePath, kMaxImageFileSize, bytes))
    {
        // A level opens when its art is missing.
        TARVEL_CHECK(error == std::errc::no_such_file_or_directory, "Could not read the image %s: %s",
                     nativePath.c_str(), error.message().c_str());
        return false;
    }
    return DecodeImage(bytes, nativePath, image);
}

bool LoadImageFromMemory(sf::Image& image, std::string_view bytes, const std::string& name)
{
    SDecodedImage decoded;
    const bool read = DecodeImage(bytes, name, decoded);
    return CopyPixels(decoded, image, name) && read;
}

bool LoadImageFile(sf::Image& image, const std::string& nativePath)
{
    SDecodedImage decoded;
    const bool read = ReadImageFile(nativePath, decoded);
    return CopyPixels(decoded, image, nativePath) && read;
}

bool MakeTexture(sf::Texture& texture, const SDecodedImage& image, const std::string& name)
{
    const unsigned largest = sf::Texture::getMaximumSize();
    if (!TARVEL_CHECK(image.width <= largest && image.height <= largest,
                      "Could not read the image %s: it is larger than this display's textures may be (%u pixels a "
                      "side)",
                      name.c_str(), largest))
    {
        return false;
    }
    // As loadFromImage does, without a copy of the pixels into an sf::Image first.
    if (!TARVEL_CHECK(texture.create(image.width, image.height),
                      "Could not read the image %s: the display could not make a texture of %u x %u pixels",
                      name.c_str(), image.width, image.height))
    {
        return false;
    }
    texture.update(image.pixels.get());
    return true;
}

bool LoadTextureFile(sf::Texture& texture, const std::string& nativePath)
{
    SDecodedImage image;
    return ReadImageFile(nativePath, image) && MakeTexture(texture, image, nativePath);
}
