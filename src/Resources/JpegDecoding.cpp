#include "Resources/ImageDecoding.h"

#include <Tarvel/ImageFile.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <iterator>
// The library's header needs the types of <cstdio> first.
#include <jerror.h>
#include <jpeglib.h>

namespace
{
/// A common progressive JPEG has up to ten scans, and encoders that search for the smallest file write up to about
/// twenty. Each scan passes over every block of the image, in about 10 ms for every million blocks: 40 scans take
/// 0.4 s at the pixel bound.
constexpr int kMaxScans = 40;
/// For the library's own buffers, beside the pixels: a progressive image keeps all its coefficients, 1.5 to 6 bytes
/// for each pixel. A file that needs more is refused instead of decoded.
constexpr long kMaxLibraryMemory = static_cast<long>(kMaxImagePixels * 4);
constexpr int kRowsPerRead = 16;
/// A progressive image's coefficients may come bit by bit in its refinement scans, at about 60 ms for each MiB of the
/// file (7 ns a bit): 24 MiB of them take 1.5 s at most, the scans' passes over the blocks included. Photographs of the
/// largest size at high quality hold less. Baseline data decodes about ten times as fast, and is bounded by the
/// file's size alone.
constexpr std::size_t kMaxProgressiveFileSize = std::size_t{24} << 20;

/// The library's errors that are no damage, in the engine's words.
struct SJpegError
{
    int code;
    const char* problem;
};

constexpr SJpegError kJpegErrors[] = {
    {JERR_NO_BACKING_STORE, "it would take more memory to decode than any texture may have"},
    {JERR_OUT_OF_MEMORY, kNoMemoryForImage},
    {JERR_BAD_PRECISION, "it is a JPEG image of samples deeper than 8 bits; the engine reads 8-bit JPEG"},
    {JERR_SOF_UNSUPPORTED, "it is a lossless or hierarchical JPEG image; the engine reads baseline, extended and "
                           "progressive JPEG"},
};

/// The library's error handler, with where to jump when it stops. It has no destructor, since the jump passes over
/// every frame between the error and the decoding.
struct SJpegErrors
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    /// Why the image is refused, whole.
    char message[JMSG_LENGTH_MAX + 64];
};

void Say(SJpegErrors& errors, const char* problem)
{
    std::snprintf(errors.message, sizeof errors.message, "%s", problem);
}

[[noreturn]] void Stop(j_common_ptr decoder)
{
    SJpegErrors& errors = *reinterpret_cast<SJpegErrors*>(decoder->err);
    const auto* known = std::ranges::find(kJpegErrors, errors.base.msg_code, &SJpegError::code);
    if (known != std::end(kJpegErrors))
    {
        Say(errors, known->problem);
    }
    else
    {
        char message[JMSG_LENGTH_MAX];
        (*errors.base.format_message)(decoder, message);
        std::snprintf(errors.message, sizeof errors.message, "it is a broken JPEG image (%s)", message);
    }
    std::longjmp(errors.jump, 1);
}

/// A warning means corrupt data, which the library would fill in with grey: the image is refused instead. Trace
/// messages (levels 0 and up) are dropped.
void OnMessage(j_common_ptr decoder, int level)
{
    if (level < 0)
    {
        Stop(decoder);
    }
}

void CountScans(j_common_ptr decoder)
{
    const auto* jpeg = reinterpret_cast<j_decompress_ptr>(decoder);
    if (jpeg->input_scan_number > kMaxScans)
    {
        SJpegErrors& errors = *reinterpret_cast<SJpegErrors*>(decoder->err);
        std::snprintf(errors.message, sizeof errors.message, "it is a JPEG image of more than %d scans", kMaxScans);
        std::longjmp(errors.jump, 1);
    }
}

/// Null for a header of a form that the engine decodes; otherwise why not. The library would convert CMYK to RGB
/// with no regard to the ink, and arithmetic coding, which game tools don't write, decodes several times as slowly
/// as Huffman coding, with no bound on the scans' work that its size can give.
const char* FindRefusedForm(const jpeg_decompress_struct& jpeg, std::size_t fileSize)
{
    if (jpeg.jpeg_color_space == JCS_CMYK)
    {
        return "it is a JPEG image of CMYK colour; the engine reads grey and colour JPEG";
    }
    if (jpeg.jpeg_color_space == JCS_YCCK)
    {
        return "it is a JPEG image of YCCK colour; the engine reads grey and colour JPEG";
    }
    if (jpeg.arith_code)
    {
        return "it is an arithmetic-coded JPEG image; the engine reads Huffman-coded JPEG";
    }
    if (jpeg.progressive_mode && fileSize > kMaxProgressiveFileSize)
    {
        return "it is a progressive JPEG image of more than 24 MiB, which would take too long to decode";
    }
    return nullptr;
}

/// Reads the header, reserves the pixels and decodes into them as RGBA. False on an error, which is in the message.
bool Decode(jpeg_decompress_struct& jpeg, jpeg_progress_mgr& progress, SJpegErrors& errors, std::string_view bytes,
            SDecodedImage& image)
{
    if (setjmp(errors.jump))
    {
        return false;
    }
    jpeg_create_decompress(&jpeg);
    jpeg.mem->max_memory_to_use = kMaxLibraryMemory;
    jpeg.progress = &progress;
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&jpeg, TRUE);
    if (const char* form = FindRefusedForm(jpeg, bytes.size()))
    {
        Say(errors, form);
        return false;
    }
    if (const char* problem = ReservePixels(jpeg.image_width, jpeg.image_height, image))
    {
        Say(errors, problem);
        return false;
    }
    jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    if (jpeg.output_width != image.width || jpeg.output_height != image.height || jpeg.output_components != 4)
    {
        Say(errors, "it is a JPEG image whose pixels don't convert to 32-bit colour");
        return false;
    }
    JSAMPROW rows[kRowsPerRead];
    while (jpeg.output_scanline < jpeg.output_height)
    {
        const JDIMENSION first = jpeg.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(kRowsPerRead, jpeg.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
        {
            rows[i] = image.pixels.get() + std::size_t{first + i} * image.width * 4;
        }
        jpeg_read_scanlines(&jpeg, rows, count);
    }
    jpeg_finish_decompress(&jpeg);
    return true;
}
} // namespace

std::string DecodeJpeg(std::string_view bytes, SDecodedImage& image)
{
    SJpegErrors errors{};
    jpeg_decompress_struct jpeg{};
    jpeg.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = Stop;
    errors.base.emit_message = OnMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = CountScans;

    const bool decoded = Decode(jpeg, progress, errors, bytes, image);
    jpeg_destroy_decompress(&jpeg);
    if (!decoded)
    {
        image = {};
        return errors.message;
    }
    return {};
}
