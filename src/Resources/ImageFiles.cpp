#include "Resources/ImageFiles.h"

#include <Tarvel/Assert.h>

#include "Core/Bytes.h"
#include "Platform/System.h"

#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace
{
/// An image of kMaxImagePixels in 32-bit pixels that its form keeps unpacked, with room for its headers.
constexpr std::size_t kMaxImageFileSize = (kMaxImagePixels + 1) * 4;

struct SSize
{
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};

bool Contains(const auto& table, std::uint64_t value)
{
    return std::ranges::find(table, value) != table.end();
}

namespace Jpeg
{
constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStart = 0xD8;
constexpr std::uint8_t kScan = 0xDA;
/// The frames that the decoder reads: baseline, extended and progressive.
constexpr std::array<std::uint8_t, 3> kFrames = {0xC0, 0xC1, 0xC2};

/// The marker after a run of marker bytes at the offset, and the offset after it; none when no run is there.
std::optional<std::uint8_t> NextMarker(const CByteReader& file, std::size_t& offset)
{
    if (file.Byte(offset) != kMarker)
    {
        return std::nullopt;
    }
    while (offset < file.GetSize() && file.Byte(offset) == kMarker)
    {
        ++offset;
    }
    return file.Byte(offset++);
}
} // namespace Jpeg

std::optional<SSize> ReadJpegSize(const CByteReader& file)
{
    std::size_t offset = 0;
    if (Jpeg::NextMarker(file, offset) != Jpeg::kStart)
    {
        return std::nullopt;
    }
    while (offset < file.GetSize())
    {
        const std::optional<std::uint8_t> marker = Jpeg::NextMarker(file, offset);
        if (!marker)
        {
            // The decoder skips what lies between segments.
            ++offset;
            continue;
        }
        if (Contains(Jpeg::kFrames, *marker))
        {
            return SSize{file.BigEndian(offset + 5, 2), file.BigEndian(offset + 3, 2)};
        }
        if (*marker == Jpeg::kScan)
        {
            break;
        }
        offset += file.BigEndian(offset, 2);
    }
    return SSize{};
}

constexpr std::array<std::uint64_t, 5> kBitmapHeaderSizes = {12, 40, 56, 108, 124};
constexpr std::array<std::uint8_t, 6> kTargaTypes = {1, 2, 3, 9, 10, 11};

std::uint64_t Magnitude(std::uint64_t value32)
{
    const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value32));
    return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                     : static_cast<std::uint64_t>(value);
}

std::optional<SSize> ReadBitmapSize(const CByteReader& file)
{
    const std::uint64_t headerSize = file.LittleEndian(14, 4);
    if (!file.HasAt(0, "BM") || !Contains(kBitmapHeaderSizes, headerSize))
    {
        return std::nullopt;
    }
    if (headerSize == 12)
    {
        return SSize{file.LittleEndian(18, 2), file.LittleEndian(20, 2)};
    }
    return SSize{Magnitude(file.LittleEndian(18, 4)), Magnitude(file.LittleEndian(22, 4))};
}

bool IsUnreadForm(const CByteReader& file)
{
    const bool pic = file.HasAt(0, "\x53\x80\xF6\x34") && file.HasAt(88, "PICT");
    const bool pnm = file.HasAt(0, "P5") || file.HasAt(0, "P6");
    return pic || pnm || file.HasAt(0, "#?RADIANCE\n") || file.HasAt(0, "#?RGBE\n");
}

/// Forms are tried in the decoder's own order: the first that matches is the one that it decodes.
std::optional<SSize> ReadSize(const CByteReader& file)
{
    if (std::optional<SSize> size = ReadJpegSize(file))
    {
        return size;
    }
    if (file.HasAt(0, "\x89PNG\r\n\x1A\n"))
    {
        return file.HasAt(12, "IHDR") ? SSize{file.BigEndian(16, 4), file.BigEndian(20, 4)} : SSize{};
    }
    if (std::optional<SSize> size = ReadBitmapSize(file))
    {
        return size;
    }
    if (file.HasAt(0, "GIF87a") || file.HasAt(0, "GIF89a"))
    {
        return SSize{file.LittleEndian(6, 2), file.LittleEndian(8, 2)};
    }
    if (file.HasAt(0, "8BPS"))
    {
        return SSize{file.BigEndian(18, 4), file.BigEndian(14, 4)};
    }
    // A Targa file has no signature: the decoder takes whatever else has a colour map type and an image type of it.
    if (!IsUnreadForm(file) && file.Byte(1) <= 1 && Contains(kTargaTypes, file.Byte(2)))
    {
        return SSize{file.LittleEndian(12, 2), file.LittleEndian(14, 2)};
    }
    return std::nullopt;
}

const char* CheckSize(const SSize& size)
{
    if (size.width == 0 || size.height == 0)
    {
        return "its width or height is 0";
    }
    if (size.width > kMaxImageSide || size.height > kMaxImageSide || size.width * size.height > kMaxImagePixels)
    {
        return "it is larger than any texture may be";
    }
    return nullptr;
}
} // namespace

SImageCheck CheckImageFile(std::string_view bytes)
{
    const std::optional<SSize> size = ReadSize(CByteReader(bytes));
    if (!size)
    {
        return {false, bytes.empty() ? "it is empty" : "it is no PNG, JPEG, BMP, GIF, PSD or TGA image"};
    }
    return {true, CheckSize(*size)};
}

void LoadTextureFile(sf::Texture& texture, const std::string& nativePath)
{
    std::string bytes;
    if (const std::error_code error = Platform::ReadRegularFile(nativePath, kMaxImageFileSize, bytes))
    {
        // A level opens when its art is missing.
        TARVEL_CHECK(error == std::errc::no_such_file_or_directory, "Could not read the image %s: %s",
                     nativePath.c_str(), error.message().c_str());
    }
    else if (const char* problem = CheckImageFile(bytes).problem)
    {
        TARVEL_FAIL("Could not read the image %s: %s", nativePath.c_str(), problem);
    }
    else
    {
        texture.loadFromMemory(bytes.data(), bytes.size());
    }
}
