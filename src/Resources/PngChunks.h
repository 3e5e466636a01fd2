#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// One chunk of a PNG file, as it lies in the file's bytes.
struct SPngChunk
{
    std::string_view type;
    std::string_view data;
    std::uint32_t checksum = 0;
};

/// Where a PNG file's chunks lie, once ReadPngChunks has found them all whole.
struct SPngChunks
{
    SPngChunk header;
    /// The first image data chunk's frame, and the end of the last one's: with no other chunk between them, their
    /// data is as long as this span less a frame for each.
    std::size_t dataStart = 0;
    std::size_t dataEnd = 0;
    std::size_t dataChunks = 0;
    /// The image data chunks follow each other, and no critical chunk but the header, the data and an empty end is
    /// there (such as a palette, or one that no reader knows).
    bool plain = true;
};

/// A chunk's length, type and checksum around its data.
constexpr std::size_t kPngChunkFrame = 12;
constexpr std::size_t kPngSignatureSize = 8;

/// Walks the chunks from the signature to the end chunk before anything is decoded, so that no pixel is taken from
/// data whose checksum hasn't been seen. Empty when each chunk lies whole inside the bytes, with a length and a type
/// that PNG allows, and every critical chunk's checksum holds; otherwise why not. The checksums of ancillary chunks
/// are left to libpng, which drops a chunk whose checksum is wrong.
std::string ReadPngChunks(std::string_view bytes, SPngChunks& chunks);

/// Reads the chunk at the offset, which ReadPngChunks has found whole, and moves past it.
SPngChunk ReadPngChunk(std::string_view bytes, std::size_t& offset);
