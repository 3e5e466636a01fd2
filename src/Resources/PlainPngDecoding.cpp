#include "Resources/ImageDecoding.h"

#include <Tarvel/ImageFile.h>

#include "Core/ByteReader.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr std::size_t kSignatureSize = 8;
/// A chunk's length, type and checksum around its data.
constexpr std::size_t kChunkFrame = 12;
constexpr std::uint64_t kMaxChunkLength = 0x7FFFFFFF;
constexpr std::size_t kHeaderLength = 13;
constexpr std::uint8_t kDepth = 8;
constexpr std::uint8_t kColourRgba = 6;
constexpr std::size_t kPixelSize = 4;
/// Image data in more than one chunk is joined before it is inflated; past this share of the inflated size it is left
/// to libpng, which inflates as it reads, so that the copy stays small beside the pixels.
constexpr std::size_t kMaxJoinedShare = 4;

enum EFilter : std::uint8_t
{
    kFilterNone,
    kFilterSub,
    kFilterUp,
    kFilterAverage,
    kFilterPaeth,
};

struct SChunk
{
    std::string_view type;
    std::string_view data;
    std::uint32_t checksum = 0;
};

bool IsLetter(char letter)
{
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

/// Reads the chunk at the offset and moves past it. False for a chunk that doesn't lie inside the bytes, or whose
/// length or type libpng refuses.
bool ReadChunk(std::string_view bytes, std::size_t& offset, SChunk& chunk)
{
    const CByteReader file(bytes);
    if (!file.Holds(offset, kChunkFrame))
    {
        return false;
    }
    const std::uint64_t length = file.BigEndian(offset, 4);
    if (length > kMaxChunkLength || !file.Holds(offset, kChunkFrame + length))
    {
        return false;
    }
    chunk.type = bytes.substr(offset + 4, 4);
    chunk.data = bytes.substr(offset + 8, length);
    chunk.checksum = static_cast<std::uint32_t>(file.BigEndian(offset + 8 + length, 4));
    offset += kChunkFrame + length;
    return std::ranges::all_of(chunk.type, IsLetter);
}

bool ChecksumHolds(const SChunk& chunk)
{
    const std::uint32_t type = libdeflate_crc32(0, chunk.type.data(), chunk.type.size());
    return libdeflate_crc32(type, chunk.data.data(), chunk.data.size()) == chunk.checksum;
}

/// A chunk whose type starts with a capital is one that a reader must understand.
bool IsCritical(const SChunk& chunk)
{
    return chunk.type[0] >= 'A' && chunk.type[0] <= 'Z';
}

/// The header of 8-bit RGBA without interlacing, its size inside the engine's bounds; false for any other.
bool ReadHeader(const SChunk& chunk, std::uint32_t& width, std::uint32_t& height)
{
    const CByteReader header(chunk.data);
    width = static_cast<std::uint32_t>(header.BigEndian(0, 4));
    height = static_cast<std::uint32_t>(header.BigEndian(4, 4));
    // Compression, filtering and interlacing each have one method here, numbered 0.
    return chunk.type == "IHDR" && chunk.data.size() == kHeaderLength && ChecksumHolds(chunk) &&
           header.Byte(8) == kDepth && header.Byte(9) == kColourRgba && header.BigEndian(10, 3) == 0 &&
           CheckImageSize(width, height) == nullptr;
}

/// Gathers the image data, which must be one run of chunks, each with its checksum, between the header and the end
/// chunk, which ends the file. Other chunks are skipped where libpng skips them, ancillary ones; a critical one is left
/// to libpng.
bool ReadDataChunks(std::string_view bytes, std::size_t offset, std::vector<std::string_view>& data)
{
    SChunk chunk;
    while (ReadChunk(bytes, offset, chunk))
    {
        if (chunk.type == "IDAT")
        {
            if (!data.empty() && data.back().data() + data.back().size() + kChunkFrame != chunk.data.data())
            {
                return false;
            }
            if (!ChecksumHolds(chunk))
            {
                return false;
            }
            data.push_back(chunk.data);
        }
        else if (chunk.type == "IEND")
        {
            return chunk.data.empty() && ChecksumHolds(chunk) && offset == bytes.size() && !data.empty();
        }
        else if (IsCritical(chunk))
        {
            return false;
        }
    }
    return false;
}

std::uint8_t Paeth(int left, int above, int aboveLeft)
{
    const int toLeft = std::abs(above - aboveLeft);
    const int toAbove = std::abs(left - aboveLeft);
    const int toAboveLeft = std::abs(left + above - 2 * aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft)
    {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

/// Reverses one row's filter. The row is read from `in` and written to `out`, which may lie before it in the same
/// buffer: each byte is read before any byte written after it could reach it. False for a filter that PNG doesn't
/// have.
bool Unfilter(std::uint8_t filter, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above,
              std::size_t size)
{
    switch (filter)
    {
    case kFilterNone:
        std::memmove(out, in, size);
        return true;
    case kFilterSub:
        for (std::size_t i = 0; i < size; ++i)
        {
            out[i] = static_cast<std::uint8_t>(in[i] + (i < kPixelSize ? 0 : out[i - kPixelSize]));
        }
        return true;
    case kFilterUp:
        for (std::size_t i = 0; i < size; ++i)
        {
            out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
        }
        return true;
    case kFilterAverage:
        for (std::size_t i = 0; i < size; ++i)
        {
            const int left = i < kPixelSize ? 0 : out[i - kPixelSize];
            out[i] = static_cast<std::uint8_t>(in[i] + (left + above[i]) / 2);
        }
        return true;
    case kFilterPaeth:
        for (std::size_t i = 0; i < size; ++i)
        {
            const bool first = i < kPixelSize;
            out[i] = static_cast<std::uint8_t>(
                in[i] + Paeth(first ? 0 : out[i - kPixelSize], above[i], first ? 0 : above[i - kPixelSize]));
        }
        return true;
    default:
        return false;
    }
}

/// Inflates the data into the buffer, which it must fill to the byte: libdeflate writes no further than the buffer's
/// end, however much the data would give.
bool Inflate(const std::vector<std::string_view>& data, std::uint8_t* filtered, std::size_t size)
{
    std::string joined;
    std::string_view stream = data.front();
    if (data.size() > 1)
    {
        // The chunks follow each other in the file, so their data is as long as the span that they cover.
        const std::size_t span = static_cast<std::size_t>(data.back().data() + data.back().size() - stream.data());
        if (span > size / kMaxJoinedShare)
        {
            return false;
        }
        joined.reserve(span);
        for (const std::string_view chunk : data)
        {
            joined += chunk;
        }
        stream = joined;
    }
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    return inflater && libdeflate_zlib_decompress(inflater.get(), stream.data(), stream.size(), filtered, size,
                                                  nullptr) == LIBDEFLATE_SUCCESS;
}
} // namespace

bool DecodePlainPng(std::string_view bytes, SDecodedImage& image)
{
    std::size_t offset = kSignatureSize;
    SChunk header;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::string_view> data;
    if (!ReadChunk(bytes, offset, header) || !ReadHeader(header, width, height) || !ReadDataChunks(bytes, offset, data))
    {
        return false;
    }
    // Each row is inflated behind the byte of its filter; the pixels then take the buffer's start, row by row.
    const std::size_t rowSize = std::size_t{width} * kPixelSize;
    const std::size_t filteredSize = std::size_t{height} * (rowSize + 1);
    auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(filteredSize);
    if (!Inflate(data, pixels.get(), filteredSize))
    {
        return false;
    }
    const std::vector<std::uint8_t> empty(rowSize);
    const std::uint8_t* above = empty.data();
    for (std::size_t row = 0; row < height; ++row)
    {
        const std::uint8_t* in = pixels.get() + row * (rowSize + 1);
        std::uint8_t* out = pixels.get() + row * rowSize;
        if (!Unfilter(in[0], in + 1, out, above, rowSize))
        {
            return false;
        }
        above = out;
    }
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    return true;
}
