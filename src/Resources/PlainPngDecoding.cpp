#include "Resources/ImageDecoding.h"

#include <Tarvel/ImageFile.h>

#include "Core/ByteReader.h"
#include "Resources/PngChunks.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace
{
constexpr std::size_t kHeaderLength = 13;
constexpr std::uint8_t kDepth = 8;
constexpr std::uint8_t kColourRgba = 6;
constexpr std::size_t kPixelSize = 4;
/// Image data in more than one chunk is joined before it is inflated; past this share of the inflated size it is left
/// to libpng, which inflates as it reads, so that the copy stays small beside the pixels.
constexpr std::size_t kMaxJoinedShare = 4;
/// The zlib stream's header before the deflated data, and its Adler-32 checksum after it.
constexpr std::size_t kZlibHeaderSize = 2;
constexpr std::size_t kZlibChecksumSize = 4;
constexpr std::uint8_t kDeflate = 8;
constexpr std::uint8_t kPresetDictionary = 0x20;

enum EFilter : std::uint8_t
{
    kFilterNone,
    kFilterSub,
    kFilterUp,
    kFilterAverage,
    kFilterPaeth,
};

/// The header of 8-bit RGBA without interlacing; false for any other.
bool IsPlainHeader(std::string_view header)
{
    const CByteReader reader(header);
    // Compression, filtering and interlacing each have one method here, numbered 0.
    return header.size() == kHeaderLength && reader.Byte(8) == kDepth && reader.Byte(9) == kColourRgba &&
           reader.BigEndian(10, 3) == 0;
}

/// The zlib header that libpng takes: deflate, with no preset dictionary.
bool IsZlibHeader(std::string_view stream)
{
    const CByteReader reader(stream);
    const auto method = reader.Byte(0);
    const auto flags = reader.Byte(1);
    return stream.size() >= kZlibHeaderSize && (method & 0x0F) == kDeflate && (method >> 4) <= 7 &&
           (method << 8 | flags) % 31 == 0 && (flags & kPresetDictionary) == 0;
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

/// Buffers that the decoder takes without throwing: a file that can't have its memory is refused.
std::unique_ptr<std::uint8_t[]> Take(std::size_t size)
{
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size]);
}

/// The zlib stream of the image data, joined into the buffer when it lies in more than one chunk. Empty when it is
/// left to libpng, or when the buffer can't be had.
std::string_view JoinData(std::string_view bytes, const SPngChunks& chunks, std::size_t inflatedSize,
                          std::unique_ptr<std::uint8_t[]>& joined)
{
    std::size_t offset = chunks.dataStart;
    if (chunks.dataChunks == 1)
    {
        return ReadPngChunk(bytes, offset).data;
    }
    const std::size_t size = chunks.dataEnd - chunks.dataStart - chunks.dataChunks * kPngChunkFrame;
    if (size > inflatedSize / kMaxJoinedShare || !(joined = Take(size)))
    {
        return {};
    }
    std::uint8_t* end = joined.get();
    while (offset < chunks.dataEnd)
    {
        const std::string_view data = ReadPngChunk(bytes, offset).data;
        end = std::ranges::copy(data, end).out;
    }
    return {reinterpret_cast<const char*>(joined.get()), size};
}

/// Inflates the stream into the buffer, which it must fill to the byte: libdeflate writes no further than the buffer's
/// end. Data past the buffer's end is left to libpng, which doesn't decode it.
EPlainPng Inflate(std::string_view stream, std::uint8_t* filtered, std::size_t size, const char*& problem)
{
    if (!IsZlibHeader(stream))
    {
        return EPlainPng::LeftToLibpng;
    }
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    std::size_t deflatedSize = 0;
    const libdeflate_result result =
        inflater
            ? libdeflate_deflate_decompress_ex(inflater.get(), stream.data() + kZlibHeaderSize,
                                               stream.size() - kZlibHeaderSize, filtered, size, &deflatedSize, nullptr)
            : LIBDEFLATE_INSUFFICIENT_SPACE;
    const CByteReader reader(stream);
    const std::size_t checksumAt = kZlibHeaderSize + deflatedSize;
    switch (result)
    {
    case LIBDEFLATE_SUCCESS:
        problem = !reader.Holds(checksumAt, kZlibChecksumSize) ? "its image data ends early"
                  : reader.BigEndian(checksumAt, kZlibChecksumSize) != libdeflate_adler32(1, filtered, size)
                      ? "its image data's checksum is wrong"
                      : nullptr;
        return problem ? EPlainPng::Broken : EPlainPng::Decoded;
    case LIBDEFLATE_SHORT_OUTPUT:
        problem = "its image data ends early";
        return EPlainPng::Broken;
    case LIBDEFLATE_BAD_DATA:
        problem = "its image data is corrupt";
        return EPlainPng::Broken;
    default:
        return EPlainPng::LeftToLibpng;
    }
}

/// Reverses each row's filter, in place: the pixels then take the buffer's start, row by row.
bool UnfilterRows(std::uint8_t* pixels, std::size_t width, std::size_t height)
{
    const std::size_t rowSize = width * kPixelSize;
    const std::vector<std::uint8_t> empty(rowSize);
    const std::uint8_t* above = empty.data();
    for (std::size_t row = 0; row < height; ++row)
    {
        const std::uint8_t* in = pixels + row * (rowSize + 1);
        std::uint8_t* out = pixels + row * rowSize;
        if (!Unfilter(in[0], in + 1, out, above, rowSize))
        {
            return false;
        }
        above = out;
    }
    return true;
}
} // namespace

EPlainPng DecodePlainPng(std::string_view bytes, const SPngChunks& chunks, SDecodedImage& image, const char*& problem)
{
    const CByteReader header(chunks.header.data);
    const auto width = static_cast<std::uint32_t>(header.BigEndian(0, 4));
    const auto height = static_cast<std::uint32_t>(header.BigEndian(4, 4));
    if (!chunks.plain || chunks.dataChunks == 0 || !IsPlainHeader(chunks.header.data) ||
        CheckImageSize(width, height) != nullptr)
    {
        return EPlainPng::LeftToLibpng;
    }
    // Each row is inflated behind the byte of its filter.
    const std::size_t filteredSize = std::size_t{height} * (std::size_t{width} * kPixelSize + 1);
    std::unique_ptr<std::uint8_t[]> joined;
    const std::string_view stream = JoinData(bytes, chunks, filteredSize, joined);
    if (stream.empty())
    {
        return EPlainPng::LeftToLibpng;
    }
    std::unique_ptr<std::uint8_t[]> pixels = Take(filteredSize);
    if (!pixels)
    {
        problem = kNoMemoryForImage;
        return EPlainPng::Broken;
    }
    const EPlainPng inflated = Inflate(stream, pixels.get(), filteredSize, problem);
    if (inflated != EPlainPng::Decoded)
    {
        return inflated;
    }
    if (!UnfilterRows(pixels.get(), width, height))
    {
        // In libpng's words.
        problem = "bad adaptive filter value";
        return EPlainPng::Broken;
    }
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    return EPlainPng::Decoded;
}
