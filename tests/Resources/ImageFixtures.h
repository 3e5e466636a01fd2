#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// Image files made by the formats' own encoders, and hand-made ones that break them, with the pixels that a decoder
/// must give for them.
namespace ImageFixtures
{
/// 32-bit RGBA, rows from the top.
struct SPixels
{
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> rgba;
};

struct SPngForm
{
    const char* name;
    /// libpng's colour type and bit depth.
    int colour;
    int depth;
    bool interlaced;
};

/// A PNG of that form whose samples vary from pixel to pixel, written by libpng; a palette image has a transparency
/// entry for every other colour. `pixels` receives what it decodes to.
std::string WritePng(const SPngForm& form, unsigned width, unsigned height, SPixels& pixels);

/// A JPEG of four flat quadrants, written by libjpeg at high quality: grey or colour, sequential or progressive.
/// `pixels` receives the image that it was made from.
std::string WriteJpeg(bool colour, bool progressive, unsigned width, unsigned height, SPixels& pixels);

/// JPEG forms that the engine doesn't decode, which libjpeg writes.
enum class EJpegForm
{
    Arithmetic,
    Cmyk,
    Ycck,
};

/// A flat JPEG of 16 x 16 pixels of that form, written by libjpeg.
std::string WriteJpeg(EJpegForm form);

/// How WriteFilteredPng keeps its rows.
struct SPngData
{
    /// libpng's colour type: RGBA or RGB, of 8 bits.
    int colour = 6;
    /// zlib's: 0 stores the rows as they are, so that each pixel's bytes lie in the file.
    int level = -1;
    /// The zlib stream's Adler-32 checksum is changed, and each chunk's CRC holds.
    bool wrongAdler = false;
};

/// An 8-bit PNG of the rows as they are given, each behind the byte of its filter, deflated by zlib and split into
/// image data chunks of at most `chunkSize` bytes, with a text chunk on either side of them.
std::string WriteFilteredPng(unsigned width, unsigned height, const std::string& rows, std::size_t chunkSize,
                             const SPngData& data = {});

/// A PNG of 1 x 1 pixel whose image data inflates to about `inflatedMiB` MiB after its one row.
std::string WriteInflatingPng(unsigned inflatedMiB);

/// A grey PNG, or an RGBA one, whose image data ends after `rows` rows of zeros.
std::string WriteShortPng(unsigned width, unsigned height, unsigned rows, bool rgba = false);

/// A well-formed progressive grey JPEG, `side` pixels square (a multiple of 8), of `scans` scans: one DC scan and then
/// up to 14 scans of successive approximation for each AC coefficient in turn (at most 63 of them): scans that hold no
/// data, and that each take the decoder over every block of the image.
std::string WriteManyScanJpeg(unsigned side, unsigned scans);
} // namespace ImageFixtures
