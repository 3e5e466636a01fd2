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

/// Null when a header's size is inside the engine's bounds; otherwise why not.
const char* CheckImageSize(std::uint64_t width, std::uint64_t height);

/// Allocates the pixels for a header's size once CheckImageSize allows it; otherwise allocates nothing and says why.
const char* ReservePixels(std::uint64_t width, std::uint64_t height, SDecodedImage& image);

/// Each decodes the bytes of one form, which start with its signature. They return empty on success; otherwise why
/// the bytes can't be read, and the image is left empty. The libraries' errors and warnings go nowhere else.
std::string DecodePng(std::string_view bytes, SDecodedImage& image);
std::string DecodeJpeg(std::string_view bytes, SDecodedImage& image);

/// Decodes the form that sprite sheets are kept in, 8-bit RGBA without interlacing, inflating its image data at once
/// with libdeflate, much faster than libpng inflates it row by row. True once every pixel is written. False, with the
/// image left empty, for every file that it can't read exactly as libpng would: another form, a critical chunk other
/// than the header, the data and the end, a checksum that doesn't hold, data that doesn't fill the image to the byte,
/// or a filter that PNG doesn't have. DecodePng then reads it with libpng.
bool DecodePlainPng(std::string_view bytes, SDecodedImage& image);
