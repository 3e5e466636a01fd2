/*
 * Builds PNG and JPEG images in memory and returns each as a string of bytes. Some go through
 * libpng or libjpeg whole; the others are put together chunk by chunk or segment by segment, so
 * that they can hold what an encoder would not write. Pixels come from fixed formulas and nothing
 * is kept between calls, so the same arguments describe the same image again. Where a function
 * fills `pixels`, it computes them from the source samples and never by decoding the file, which
 * keeps the expected result independent of a decoder.
 */
#include "Resources/ImageFixtures.h"
#include "support/ByteWriting.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <functional>
// The library's header needs the types of <cstdio> first.
#include <jpeglib.h>

#include <gtest/gtest.h>

namespace ImageFixtures
{
namespace
{
// The first scan of a coefficient leaves out this many low bits, and each later one adds a bit
// down to bit 0, which makes 14 scans for a coefficient.
constexpr int kLastApproximationBit = 13;

/// A sample of `depth` bits that differs between neighbours.
unsigned Sample(unsigned x, unsigned y, unsigned channel, int depth)
{
    // Unsigned overflow wraps and is wanted here. The factors are odd, so the lowest bit of the
    // product is just the parity of x + y + channel; the shift below drops the eight lowest bits,
    // which are the least mixed.
    const std::uint32_t mixed = (x * 7919U + y * 104729U + channel * 15485863U) * 2654435761U;
    return (mixed >> 8) & ((1U << depth) - 1);
}

/// A sample scaled to 8 bits as a decoder must: low depths by replication, 16 bits by their high byte.
std::uint8_t ToByte(unsigned value, int depth)
{
    // At depth 2 the value 2 gives 2 * 255 / 3 = 170, and at depth 4 the value 5 gives 85. At
    // depth 8 the value stays as it is, and at 16 bits 0xABCD gives 0xAB.
    return static_cast<std::uint8_t>(depth == 16 ? value >> 8 : value * 255 / ((1U << depth) - 1));
}

// The length counts the data alone, while the CRC covers the type and the data. A chunk without
// data, such as IEND, still has a CRC, of its four type letters.
void AppendChunk(Bytes& png, const char* type, const Bytes& data)
{
    png += Be(data.size(), 4);
    const Bytes body = type + data;
    png += body;
    png += Be(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())), 4);
}

/// The signature and the header of an 8-bit PNG.
Bytes PngStart(unsigned width, unsigned height, int colour)
{
    Bytes png = "\x89PNG\r\n\x1A\n";
    Bytes header;
    header += Be(width, 4);
    header += Be(height, 4);
    header += static_cast<char>(8);
    header += static_cast<char>(colour);
    // Compression, filter and interlace method, all 0, which brings the header to the 13 bytes
    // that PNG demands.
    header += Bytes(3, '\0');
    AppendChunk(png, "IHDR", header);
    return png;
}

/// An 8-bit PNG of one image data chunk.
Bytes Png(unsigned width, unsigned height, int colour, const Bytes& data)
{
    Bytes png = PngStart(width, height, colour);
    AppendChunk(png, "IDAT", data);
    AppendChunk(png, "IEND", "");
    return png;
}

// libpng hands over the file in pieces, so each is appended to the string that WritePng registered
// as the I/O pointer.
void WriteToString(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<Bytes*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

int Channels(int colour)
{
    // Indexed by PNG's colour type: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA. PNG has
    // no types 1 and 5, and the argument must lie within 0 to 6.
    constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    return kChannels[colour];
}

/// No destructor lives in this frame, which libpng's errors jump out of.
bool EncodePng(png_structp png, png_infop info, const SPngForm& form, unsigned width, unsigned height,
               png_colorp palette, png_bytep alphas, png_bytepp rows)
{
    // The first return gives 0 and goes on to the encoding. An error in the calls below jumps back
    // here with another value, and the caller, who owns the vectors and the libpng structures,
    // still gets to release them.
    if (setjmp(png_jmpbuf(png)))
    {
        return false;
    }
    png_set_IHDR(png, info, width, height, form.depth, form.colour,
                 form.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (form.colour == PNG_COLOR_TYPE_PALETTE)
    {
        // A palette holds every index that the depth can express, 4 at depth 2 and 256 at depth 8,
        // so that no sample points past it.
        const int colours = 1 << form.depth;
        png_set_PLTE(png, info, palette, colours);
        png_set_tRNS(png, info, alphas, colours, nullptr);
    }
    png_write_info(png, info);
    // For an interlaced image libpng makes the seven passes over these full rows itself, so the
    // rows are packed the same way in both cases.
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

/// The rows as the PNG holds them: samples packed from the high bit, 16-bit ones big-endian.
std::vector<Bytes> PackRows(const SPngForm& form, unsigned width, unsigned height, int channels)
{
    std::vector<Bytes> rows(height);
    for (unsigned y = 0; y < height; ++y)
    {
        // Both start afresh in each row, since a PNG row begins on a byte of its own.
        unsigned bits = 0;
        unsigned filled = 0;
        for (unsigned x = 0; x < width; ++x)
        {
            for (int channel = 0; channel < channels; ++channel)
            {
                const unsigned value = Sample(x, y, static_cast<unsigned>(channel), form.depth);
                if (form.depth >= 8)
                {
                    rows[y] += Be(value, static_cast<std::size_t>(form.depth / 8));
                    continue;
                }
                bits = bits << form.depth | value;
                // Depths 1, 2 and 4 divide 8, so the count meets 8 exactly. At depth 2 the samples
                // 1, 2, 3, 0 become 01101100, or 0x6C.
                if ((filled += static_cast<unsigned>(form.depth)) == 8)
                {
                    rows[y] += static_cast<char>(bits);
                    bits = filled = 0;
                }
            }
        }
        if (filled > 0)
        {
            // The last samples move up to the high bits and zeros fill the rest: five pixels of
            // depth 1 are shifted by 3.
            rows[y] += static_cast<char>(bits << (8 - filled));
        }
    }
    return rows;
}
/// Compresses the samples with libjpeg, once `configure` has set what its defaults don't.
Bytes CompressJpeg(unsigned width, unsigned height, J_COLOR_SPACE space, const std::vector<std::uint8_t>& samples,
                   const std::function<void(jpeg_compress_struct&)>& configure)
{
    const int channels = space == JCS_CMYK ? 4 : space == JCS_RGB ? 3 : 1;
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before the compressor is created, since creation
    // already reports through it.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates one and enlarges it as needed. The pointer and the size
    // are final only after jpeg_finish_compress.
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = width;
    jpeg.image_height = height;
    jpeg.input_components = channels;
    jpeg.in_color_space = space;
    // The defaults depend on the input colour space, which must be set by now, and they overwrite
    // earlier choices, so `configure` has to run after them.
    jpeg_set_defaults(&jpeg);
    configure(jpeg);
    jpeg_start_compress(&jpeg, TRUE);
    while (jpeg.next_scanline < height)
    {
        // libjpeg moves next_scanline on with each row written. Its interface takes pointers to
        // non-const samples, though it only reads them.
        auto* row = const_cast<JSAMPLE*>(samples.data()) +
                    std::size_t{jpeg.next_scanline} * width * static_cast<unsigned>(channels);
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    Bytes file(reinterpret_cast<const char*>(buffer), size);
    // jpeg_destroy_compress doesn't release the memory destination's buffer; it came from malloc
    // and is freed once its bytes are copied.
    std::free(buffer);
    return file;
}
} // namespace

// PackRows draws the samples of the file from the same Sample calls that the expected pixels are
// made of here, so the coordinates, channels and depth must agree in both places.
std::string WritePng(const SPngForm& form, unsigned width, unsigned height, SPixels& pixels)
{
    const int channels = Channels(form.colour);
    std::vector<png_color> palette(256);
    std::vector<png_byte> alphas(256);
    for (unsigned i = 0; i < palette.size(); ++i)
    {
        palette[i] = {ToByte(Sample(i, 1, 0, 8), 8), ToByte(Sample(i, 2, 0, 8), 8), ToByte(Sample(i, 3, 0, 8), 8)};
        // Even entries are opaque and odd ones take a varying alpha.
        alphas[i] = i % 2 == 0 ? 255 : static_cast<png_byte>(Sample(i, 4, 0, 8));
    }

    pixels = {width, height, {}};
    for (unsigned y = 0; y < height; ++y)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            auto sample = [&](int channel) {
                return ToByte(Sample(x, y, static_cast<unsigned>(channel), form.depth), form.depth);
            };
            // The palette type has the colour bit set too, so it must be tested before that bit.
            // Its sample is an index and is used unscaled.
            if (form.colour == PNG_COLOR_TYPE_PALETTE)
            {
                const unsigned index = Sample(x, y, 0, form.depth);
                pixels.rgba.insert(pixels.rgba.end(),
                                   {palette[index].red, palette[index].green, palette[index].blue, alphas[index]});
            }
            else if ((form.colour & PNG_COLOR_MASK_COLOR) != 0)
            {
                const bool alpha = (form.colour & PNG_COLOR_MASK_ALPHA) != 0;
                pixels.rgba.insert(pixels.rgba.end(),
                                   {sample(0), sample(1), sample(2), alpha ? sample(3) : std::uint8_t{255}});
            }
            else
            {
                const bool alpha = (form.colour & PNG_COLOR_MASK_ALPHA) != 0;
                // Grey fills all three colours from channel 0, and its alpha is channel 1, not 3
                // as in RGBA.
                pixels.rgba.insert(pixels.rgba.end(),
                                   {sample(0), sample(0), sample(0), alpha ? sample(1) : std::uint8_t{255}});
            }
        }
    }

    // `rows` only points into these strings, which must stay alive and unchanged until the
    // encoding is over.
    std::vector<Bytes> packed = PackRows(form, width, height, channels);
    std::vector<png_bytep> rows;
    for (Bytes& row : packed)
    {
        rows.push_back(reinterpret_cast<png_bytep>(row.data()));
    }
    Bytes file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, WriteToString, nullptr);
    EXPECT_TRUE(EncodePng(png, info, form, width, height, palette.data(), alphas.data(), rows.data())) << form.name;
    png_destroy_write_struct(&png, &info);
    return file;
}

std::string WriteJpeg(bool colour, bool progressive, unsigned width, unsigned height, SPixels& pixels)
{
    constexpr int kQuality = 95;
    constexpr std::uint8_t kQuadrants[4][3] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {230, 230, 230}};
    const int channels = colour ? 3 : 1;
    pixels = {width, height, {}};
    std::vector<std::uint8_t> samples;
    for (unsigned y = 0; y < height; ++y)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            // The lower half adds 2 and the right half adds 1, so the lower left is entry 2. With
            // an odd side the middle row or column belongs to the lower or right half.
            const std::uint8_t* quadrant = kQuadrants[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
            // Grey takes the first value of each entry, so its quadrants are 200, 40, 40 and 230,
            // and two of them look alike.
            const std::uint8_t grey = quadrant[0];
            samples.insert(samples.end(), quadrant, quadrant + channels);
            pixels.rgba.insert(pixels.rgba.end(), {colour ? quadrant[0] : grey, colour ? quadrant[1] : grey,
                                                   colour ? quadrant[2] : grey, std::uint8_t{255}});
        }
    }

    return CompressJpeg(width, height, colour ? JCS_RGB : JCS_GRAYSCALE, samples, [&](jpeg_compress_struct& jpeg) {
        jpeg_set_quality(&jpeg, kQuality, TRUE);
        if (progressive)
        {
            jpeg_simple_progression(&jpeg);
        }
    });
}

std::string WriteJpeg(EJpegForm form)
{
    constexpr unsigned kSide = 16;
    const bool arithmetic = form == EJpegForm::Arithmetic;
    const std::vector<std::uint8_t> samples(std::size_t{kSide} * kSide * (arithmetic ? 3 : 4), 90);
    return CompressJpeg(kSide, kSide, arithmetic ? JCS_RGB : JCS_CMYK, samples, [&](jpeg_compress_struct& jpeg) {
        jpeg.arith_code = arithmetic ? TRUE : FALSE;
        if (form == EJpegForm::Ycck)
        {
            // The samples stay CMYK and libjpeg converts them on writing. Without this call a CMYK
            // input is stored as CMYK, which is the remaining form.
            jpeg_set_colorspace(&jpeg, JCS_YCCK);
        }
    });
}

std::string WriteFilteredPng(unsigned width, unsigned height, const std::string& rows, std::size_t chunkSize,
                             const SPngData& form)
{
    // The size goes in as the room in the buffer and comes out as the length of the stream, to
    // which the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    Bytes data(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
                        static_cast<uLong>(rows.size()), form.level),
              Z_OK);
    data.resize(size);
    if (form.wrongAdler)
    {
        // The stream's last byte belongs to its Adler-32. It is changed before the chunks are
        // made, so their CRCs are computed over the changed byte.
        data.back() ^= 1;
    }
    Bytes png = PngStart(width, height, form.colour);
    // The length is given because the keyword ends in a zero byte, where a plain literal would
    // stop: 5 + 1 + 4 bytes.
    AppendChunk(png, "tEXt", Bytes("Title\0rows", 10));
    // `chunkSize` must be above 0 for the loop to advance. A stream of 20 bytes in chunks of 7 is
    // split into 7, 7 and 6.
    for (std::size_t at = 0; at < data.size(); at += chunkSize)
    {
        AppendChunk(png, "IDAT", data.substr(at, chunkSize));
    }
    AppendChunk(png, "tEXt", Bytes("Comment\0filtered", 16));
    AppendChunk(png, "IEND", "");
    return png;
}

std::string WriteInflatingPng(unsigned inflatedMiB)
{
    // One MiB of zeros as a run of complete deflate blocks that ends on a byte: repeated, each copy inflates to one
    // MiB more, since its matches only reach back to zeros.
    const Bytes zeros(std::size_t{1} << 20, '\0');
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    Bytes block(deflateBound(&stream, zeros.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = reinterpret_cast<Bytef*>(block.data());
    stream.avail_out = static_cast<uInt>(block.size());
    // A sync flush ends on a byte boundary and leaves the last-block bit unset, so that more
    // blocks can follow. Z_FINISH would close the stream and add a checksum.
    deflate(&stream, Z_SYNC_FLUSH);
    block.resize(stream.total_out);
    deflateEnd(&stream);
    // Without its two bytes of zlib header.
    block.erase(0, 2);

    Bytes data = "\x78\xDA";
    for (unsigned i = 0; i < inflatedMiB; ++i)
    {
        data += block;
    }
    // A last, empty block of fixed codes; then the checksum of the zeros.
    data += Bytes("\x03\x00", 2);
    // Over zeros the low half of Adler-32 stays 1, and the high half grows by 1 with each byte,
    // modulo 65521. For 1 MiB that is 1048576 % 65521 = 240, giving 0x00F00001.
    data += Be((std::uint64_t{inflatedMiB} << 20) % 65521 << 16 | 1, 4);

    return Png(1, 1, PNG_COLOR_TYPE_RGBA, data);
}

std::string WriteShortPng(unsigned width, unsigned height, unsigned rows, bool rgba)
{
    // Each row is a filter byte, 0 for none, and its pixels: 41 bytes for 10 RGBA pixels. The zlib
    // stream itself is complete; only the rows fall short of the header's height.
    const Bytes image(std::size_t{rows} * (width * (rgba ? 4 : 1) + 1), '\0');
    Bytes data(compressBound(static_cast<uLong>(image.size())), '\0');
    uLongf size = static_cast<uLongf>(data.size());
    compress(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<const Bytef*>(image.data()),
             static_cast<uLong>(image.size()));
    data.resize(size);
    return Png(width, height, rgba ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_GRAY, data);
}

std::string WriteManyScanJpeg(unsigned side, unsigned scans)
{
    constexpr unsigned kEobRunBits = 14;
    const std::size_t blocks = std::size_t{side / 8} * (side / 8);
    auto segment = [](Bytes& file, int marker, const Bytes& body) {
        file += '\xFF';
        file += static_cast<char>(marker);
        // A JPEG segment's length includes its own two bytes but not the marker.
        file += Be(body.size() + 2, 2);
        file += body;
    };
    // Zero bits, then ones up to the byte.
    auto bits = [](std::size_t count) {
        Bytes data(count / 8, '\0');
        if (count % 8 != 0)
        {
            // For 10 bits this gives a zero byte and then 0x3F. The partial byte is at most 0x7F,
            // so no 0xFF arises that would need a stuffed zero after it.
            data += static_cast<char>(0xFF >> (count % 8));
        }
        return data;
    };
    auto scan = [&](Bytes& file, int first, int last, int high, int low, std::size_t dataBits) {
        // One component, number 1, with Huffman tables 0; then the first and last coefficient and
        // the two approximation bits in one byte. The coded bits follow the segment and aren't
        // counted in its length.
        segment(file, 0xDA,
                Bytes{1, 1, 0, static_cast<char>(first), static_cast<char>(last), static_cast<char>(high << 4 | low)});
        file += bits(dataBits);
    };

    Bytes file = "\xFF\xD8";
    segment(file, 0xDB, Bytes(1, '\0') + Bytes(64, '\x01'));
    Bytes frame = "\x08";
    frame += Be(side, 2);
    frame += Be(side, 2);
    frame += Bytes("\x01\x01\x11\x00", 4);
    segment(file, 0xC2, frame);
    // One code each, "0": a DC difference of 0, and a run of 2^14 blocks without AC coefficients.
    segment(file, 0xC4, Bytes("\x00\x01", 2) + Bytes(15, '\0') + Bytes("\x00", 1));
    // 0x10 names AC table 0, and the 16 counts allow a single code, one bit long. Its symbol 0xE0
    // is an end-of-band run whose length takes 14 more bits.
    segment(file, 0xC4, Bytes("\x10\x01", 2) + Bytes(15, '\0') + Bytes("\xE0", 1));

    scan(file, 0, 0, 0, 0, blocks);
    // Rounded up, so 64 blocks still take one run, and the 65536 blocks of a side of 2048 take
    // four. Each run is the code bit and 14 extra bits, all zero.
    const std::size_t runs = (blocks + (1U << kEobRunBits) - 1) >> kEobRunBits;
    // The DC scan counts as the first. 63 coefficients of 14 scans bring the limit to 883 scans;
    // beyond it `band` would leave the range of a block.
    for (unsigned done = 1, band = 1; done < scans; ++band)
    {
        for (int low = kLastApproximationBit; low >= 0 && done < scans; --low, ++done)
        {
            // A first scan has 0 as its high bit, and each refinement names the bit before it: 0
            // and 13, 13 and 12, down to 1 and 0. No coefficient ever becomes nonzero, so
            // refinements need no correction bits and the same data serves them all.
            const int high = low == kLastApproximationBit ? 0 : low + 1;
            scan(file, static_cast<int>(band), static_cast<int>(band), high, low, runs * (1 + kEobRunBits));
        }
    }
    return file + "\xFF\xD9";
}
} // namespace ImageFixtures
