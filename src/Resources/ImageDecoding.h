#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

/// Pixels decoded from a file: 32-bit RGBA, rows from the top. They are not cleared before the decoder writes them: it
/// succeeds only once it has written every one.
struct SDecodedImage
{
    unsigned width = 0;
    unsigned height = 0;
    std::unique_ptr<std::uint8_t[]> pixels;
};

struct SPngChunks;

/// Why a decoder refuses an image whose pixels it can't have. One array for the whole library, so that a decoder may
/// tell this text from others by its address.
inline constexpr char kNoMemoryForImage[] = "there is not enough free memory to decode it";

/// Null when a header's size is inside the engine's bounds; otherwise why not.
const char* CheckImageSize(std::uint64_t width, std::uint64_t height);

/// Allocates the pixels for a header's size once CheckImageSize allows it; otherwise allocates nothing and says why,
/// also when the memory can't be had. It never throws, so that it may be called where a library's errors jump.
const char* ReservePixels(std::uint64_t width, std::uint64_t height, SDecodedImage& image);

/// Each decodes the bytes of one form, which start with its signature. They return empty on success; otherwise why
/// the bytes can't be read, and the image is left empty. The libraries' errors and warnings go nowhere else.
std::string DecodePng(std::string_view bytes, SDecodedImage& image);
std::string DecodeJpeg(std::string_view bytes, SDecodedImage& image);

enum class EPlainPng
{
    Decoded,
    LeftToLibpng,
    Broken,
};

/// Decodes the form that sprite sheets are kept in, 8-bit RGBA without interlacing, inflating its image data at once
/// with libdeflate, much faster than libpng inflates it row by row. The chunks are those that ReadPngChunks found
/// whole, their checksums holding. Decoded once every pixel is written. Left to libpng, with the image left empty, for
/// every file that it can't read exactly as libpng would: another form, a critical chunk other than the header, the
/// data and the end, data in chunks that don't follow each other, or more data than the image. Broken, with the
/// problem in libpng's manner, for data that doesn't fill the image, doesn't inflate or whose checksum doesn't hold,
/// and for a filter that PNG doesn't have, which libpng refuses as well.
EPlainPng DecodePlainPng(std::string_view bytes, const SPngChunks& chunks, SDecodedImage& image, const char*& problem);
