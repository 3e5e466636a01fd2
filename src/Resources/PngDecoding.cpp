#include "Resources/ImageDecoding.h"

#include <Tarvel/ImageFile.h>

#include "Core/ByteReader.h"
#include "Resources/PngChunks.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace
{
constexpr std::size_t kMessageSize = 200;
/// The signature, and the header chunk with its checksum.
constexpr std::size_t kHeaderEnd = 33;
constexpr int kLastPass = 6;
/// libpng's words when an allocation fails.
constexpr const char* kNoMemory = "Out of memory";
/// What libpng only warns of: a zlib stream that ends in an error once every row is read, and one that doesn't
/// inflate or whose Adler-32 checksum doesn't hold (which libpng doesn't tell apart), in the chunk that holds the last
/// row. Each means that the rows can't be trusted.
constexpr const char* kDamagedStream[] = {"Truncated compressed data in IDAT", "ADLER32 checksum mismatch"};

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
    if (std::strcmp(message, kNoMemory) == 0)
    {
        std::snprintf(read.message, kMessageSize, "%s", kNoMemoryForImage);
    }
    else
    {
        std::snprintf(read.message, kMessageSize, "it is a broken PNG image (%s)", message);
    }
    png_longjmp(png, 1);
}

/// Other warnings leave an image that can be read, such as one with data past its last row, which is not decoded, or
/// an ancillary chunk with a wrong checksum, which is dropped.
void OnWarning(png_structp png, png_const_charp message)
{
    for (const char* damage : kDamagedStream)
    {
        if (std::strstr(message, damage) != nullptr)
        {
            png_error(png, "its image data is damaged");
        }
    }
}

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
}

std::string PngProblem(const char* message)
{
    return std::string("it is a broken PNG image (") + message + ")";
}

/// The image is decoded by the plain decoder where it can; otherwise by libpng, which has read the header.
std::string DecodeData(png_structp png, png_infop info, std::string_view bytes, SPngRead& read, SDecodedImage& image)
{
    SPngChunks chunks;
    if (const std::string problem = ReadPngChunks(bytes, chunks); !problem.empty())
    {
        return PngProblem(problem.c_str());
    }
    const char* problem = nullptr;
    switch (DecodePlainPng(bytes, chunks, image, problem))
    {
    case EPlainPng::Decoded:
        return {};
    case EPlainPng::Broken:
        return problem == kNoMemoryForImage ? problem : PngProblem(problem);
    case EPlainPng::LeftToLibpng:
        break;
    }
    if (const char* memory = ReservePixels(png_get_image_width(png, info), png_get_image_height(png, info), image))
    {
        return memory;
    }
    read.pixels = image.pixels.get();
    read.width = image.width;
    read.height = image.height;
    if (!Feed(png, info, bytes.substr(kHeaderEnd)))
    {
        return read.message;
    }
    return read.complete ? std::string() : PngProblem("its image data ends early");
}

/// libpng's reader, destroyed with this object: its errors jump no further than Feed, and a failed allocation of the
/// plain decoder's may throw past it.
struct SPngReader
{
    png_structp png = nullptr;
    png_infop info = nullptr;

    SPngReader(const SPngReader&) = delete;
    SPngReader& operator=(const SPngReader&) = delete;
    explicit SPngReader(SPngRead& read)
        : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, OnError, OnWarning)),
          info(png ? png_create_info_struct(png) : nullptr)
    {
    }
    ~SPngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

/// libpng reads and checks the header first, so that a broken one is reported as such, and the chunks are walked
/// then, before either decoder reads the image data.
std::string Decode(std::string_view bytes, SDecodedImage& image)
{
    SPngRead read{};
    const SPngReader reader(read);
    if (!reader.info)
    {
        return kNoMemoryForImage;
    }
    SetLimits(reader.png);
    png_set_progressive_read_fn(reader.png, &read, OnInfo, OnRow, nullptr);
    if (!Feed(reader.png, reader.info, bytes.substr(0, kHeaderEnd)))
    {
        return read.message;
    }
    return DecodeData(reader.png, reader.info, bytes, read, image);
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
    std::string problem = Decode(bytes, image);
    if (!problem.empty())
    {
        image = {};
    }
    return problem;
}
