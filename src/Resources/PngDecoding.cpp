#include "Resources/ImageDecoding.h"

#include <Tarvel/ImageFile.h>

#include "Core/ByteReader.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace
{
constexpr std::size_t kMessageSize = 200;
/// The signature, and the header chunk with its checksum.
constexpr std::size_t kHeaderEnd = 33;
constexpr int kLastPass = 6;

/// What the callbacks share. It has no destructor, since libpng's errors jump over every frame between the error and
/// the call that fed the reader.
struct SPngRead
{
    std::uint8_t* pixels;
    png_uint_32 width;
    png_uint_32 height;
    int lastPass;
    bool complete;
    /// Why the image is refused, whole.
    char message[kMessageSize];
};

SPngRead& GetRead(png_structp png)
{
    return *static_cast<SPngRead*>(png_get_progressive_ptr(png));
}

[[noreturn]] void OnError(png_structp png, png_const_charp message)
{
    auto& read = *static_cast<SPngRead*>(png_get_error_ptr(png));
    std::snprintf(read.message, kMessageSize, "it is a broken PNG image (%s)", message);
    png_longjmp(png, 1);
}

/// A warning leaves an image that can be read, such as one with data past its last row, which is not decoded.
void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

/// Asks for 8-bit RGBA of every form, and makes sure that the rows fit the pixels reserved for the header's size.
void OnInfo(png_structp png, png_infop info)
{
    SPngRead& read = GetRead(png);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colour = 0;
    png_get_IHDR(png, info, &width, &height, nullptr, &colour, nullptr, nullptr, nullptr);
    if (width != read.width || height != read.height)
    {
        png_error(png, "its header changed");
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0)
    {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    read.lastPass = png_set_interlace_handling(png) > 1 ? kLastPass : 0;
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4)
    {
        png_error(png, "its pixels don't convert to 32-bit colour");
    }
}

/// With interlace handling, every pass gives each row of the image, and null where the pass has no pixels in it.
void OnRow(png_structp png, png_bytep row, png_uint_32 number, int pass)
{
    SPngRead& read = GetRead(png);
    if (number >= read.height)
    {
        png_error(png, "it has more rows than its header says");
    }
    if (row)
    {
        png_progressive_combine_row(png, read.pixels + std::size_t{number} * read.width * 4, row);
    }
    read.complete = read.complete || (number + 1 == read.height && pass == read.lastPass);
}

/// Hands the bytes to the progressive reader, which stops inflating once the last row is read, however much data the
/// file has after it: the rest is only skipped. False on an error, which is in the message.
bool Feed(png_structp png, png_infop info, std::string_view bytes)
{
    if (setjmp(png_jmpbuf(png)))
    {
        return false;
    }
    // libpng takes the buffer as writable, and doesn't write it.
    png_process_data(png, info, reinterpret_cast<png_bytep>(const_cast<char*>(bytes.data())), bytes.size());
    return true;
}

void SetLimits(png_structp png)
{
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    // Each chunk's checksum covers its data.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
}

/// The header is read and checked by libpng alone first, so that the pixels are reserved only for one it takes.
bool Decode(png_structp png, png_infop info, std::string_view bytes, SPngRead& read, SDecodedImage& image)
{
    if (!Feed(png, info, bytes.substr(0, kHeaderEnd)))
    {
        return false;
    }
    if (const char* problem = ReservePixels(png_get_image_width(png, info), png_get_image_height(png, info), image))
    {
        std::snprintf(read.message, kMessageSize, "%s", problem);
        return false;
    }
    read.pixels = image.pixels.get();
    read.width = image.width;
    read.height = image.height;
    return Feed(png, info, bytes.substr(kHeaderEnd));
}

std::string PngProblem(const char* message)
{
    return std::string("it is a broken PNG image (") + message + ")";
}
} // namespace

std::string DecodePng(std::string_view bytes, SDecodedImage& image)
{
    const CByteReader file(bytes);
    if (bytes.size() < kHeaderEnd || !file.HasAt(12, "IHDR"))
    {
        return PngProblem("it has no header");
    }
    // Before libpng's own limit on the sides, which would say less.
    if (const char* problem = CheckImageSize(file.BigEndian(16, 4), file.BigEndian(20, 4)))
    {
        return problem;
    }
    if (DecodePlainPng(bytes, image))
    {
        return {};
    }
    SPngRead read{};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        image = {};
        return PngProblem("out of memory");
    }
    SetLimits(png);
    png_set_progressive_read_fn(png, &read, OnInfo, OnRow, nullptr);
    const bool decoded = Decode(png, info, bytes, read, image);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded || !read.complete)
    {
        image = {};
        return decoded ? PngProblem("its image data ends early") : read.message;
    }
    return {};
}
