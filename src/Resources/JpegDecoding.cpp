#include "Resources/ImageDecoding.h"

#include <Tarvel/ImageFile.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
// The library's header needs the types of <cstdio> first.
#include <jerror.h>
#include <jpeglib.h>

namespace
{
/// A common progressive JPEG has up to ten scans; each scan passes over every block of the image, so a file of many
/// empty ones would take minutes at the pixel bound.
constexpr int kMaxScans = 100;
/// For the library's own buffers, beside the pixels: a progressive image keeps all its coefficients, 1.5 to 6 bytes
/// for each pixel. A file that needs more is refused instead of decoded.
constexpr long kMaxLibraryMemory = static_cast<long>(kMaxImagePixels * 4);
constexpr int kRowsPerRead = 16;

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
    if (errors.base.msg_code == JERR_NO_BACKING_STORE)
    {
        Say(errors, "it would take more memory to decode than any texture may have");
    }
    else if (errors.base.msg_code == JERR_OUT_OF_MEMORY)
    {
        Say(errors, kNoMemoryForImage);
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
