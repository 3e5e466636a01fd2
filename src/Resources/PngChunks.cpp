/*
 * Walks the chunks of a PNG over its raw bytes, without inflating anything, and records where the
 * image data lies and whether the layout is simple. ReadPngChunks first has HoldsChunk prove that
 * a chunk lies whole, then lets ReadPngChunk slice it and NoteChunk update the layout. The chunks
 * handed out are views into the caller's bytes, so those bytes must outlive them.
 */
#include "Resources/PngChunks.h"

#include "Core/ByteReader.h"

#include <libdeflate.h>

#include <algorithm>

namespace
{
constexpr std::uint64_t kMaxChunkLength = 0x7FFFFFFF;

bool IsLetter(char letter)
{
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

/// A chunk whose type starts with a capital is one that a reader must understand.
bool IsCritical(const SPngChunk& chunk)
{
    return chunk.type[0] >= 'A' && chunk.type[0] <= 'Z';
}

bool ChecksumHolds(const SPngChunk& chunk)
{
    // PNG's checksum covers the type and then the data, but not the length, so the first result
    // seeds the second call.
    const std::uint32_t type = libdeflate_crc32(0, chunk.type.data(), chunk.type.size());
    return libdeflate_crc32(type, chunk.data.data(), chunk.data.size()) == chunk.checksum;
}

/// Whether a whole chunk of a length that PNG allows starts at the offset.
bool HoldsChunk(const CByteReader& file, std::size_t offset)
{
    // The length can only be read once the fixed 12 bytes are known to be there.
    if (!file.Holds(offset, kPngChunkFrame))
    {
        return false;
    }
    const std::uint64_t length = file.BigEndian(offset, 4);
    return length <= kMaxChunkLength && file.Holds(offset, kPngChunkFrame + length);
}

/// Notes an image data chunk, or another chunk, in the layout.
void NoteChunk(const SPngChunk& chunk, std::size_t start, std::size_t end, SPngChunks& chunks)
{
    if (chunk.type == "IDAT")
    {
        // Image data chunks at 33 with 100 and 50 bytes of data end at 145 and 207. The span of
        // 174 less two frames of 12 is the 150 bytes of data.
        if (chunks.dataChunks++ == 0)
        {
            chunks.dataStart = start;
        }
        else if (chunks.dataEnd != start)
        {
            chunks.plain = false;
        }
        chunks.dataEnd = end;
    }
    else if (chunk.type == "IEND")
    {
        chunks.plain = chunks.plain && chunk.data.empty();
    }
    else if (IsCritical(chunk) && chunk.type != "IHDR")
    {
        chunks.plain = false;
    }
}
} // namespace

SPngChunk ReadPngChunk(std::string_view bytes, std::size_t& offset)
{
    const CByteReader file(bytes);
    const std::size_t length = file.BigEndian(offset, 4);
    SPngChunk chunk{bytes.substr(offset + 4, 4), bytes.substr(offset + 8, length),
                    static_cast<std::uint32_t>(file.BigEndian(offset + 8 + length, 4))};
    offset += kPngChunkFrame + length;
    return chunk;
}

std::string ReadPngChunks(std::string_view bytes, SPngChunks& chunks)
{
    const CByteReader file(bytes);
    std::size_t offset = kPngSignatureSize;
    for (bool first = true;; first = false)
    {
        // Bytes that run out before an IEND chunk fail here too, so the loop can't pass the end.
        if (!HoldsChunk(file, offset))
        {
            return "it ends early";
        }
        const std::size_t start = offset;
        const SPngChunk chunk = ReadPngChunk(bytes, offset);
        if (!std::ranges::all_of(chunk.type, IsLetter))
        {
            return "a chunk has no type";
        }
        if (IsCritical(chunk) && !ChecksumHolds(chunk))
        {
            // In libpng's words.
            return std::string(chunk.type) + ": CRC error";
        }
        if (first)
        {
            chunks.header = chunk;
        }
        // ReadPngChunk has moved the offset on, so it is now this chunk's end.
        NoteChunk(chunk, start, offset, chunks);
        if (chunk.type == "IEND")
        {
            return {};
        }
    }
}
