/*
 * Checks the headers of a sound file before SFML reads it, and gives a fixed text for the first
 * problem found, or null. FindSoundFileProblem tells the form by its first bytes and hands the
 * file to the Check of Ogg, Flac or Wave. Each walks its chunks, pages or blocks by the sizes they
 * state, and refuses one that runs past the end. All three share the limits on channels and sample
 * rate, and no sample is decoded.
 */
#include "Sound/SoundFileCheck.h"

#include "Core/Bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace
{
constexpr std::uint64_t kMaxChannels = 8;
constexpr std::uint64_t kMaxSampleRate = 384000;
constexpr std::array<std::uint64_t, 4> kSampleBits = {8, 16, 24, 32};

/// SFML's Ogg reader is asked before its WAV reader, and looks for an Ogg page in the first 64 KiB of any file.
constexpr std::size_t kOggSearchSize = 128 << 10;

// Shared by WAV and FLAC. Sizes between whole bytes, such as 12 or 20 bits, are refused, though
// FLAC can state them.
bool IsSampleBits(std::uint64_t bits)
{
    return std::ranges::find(kSampleBits, bits) != kSampleBits.end();
}

// Both limits are inclusive: 8 channels at 384000 Hz pass. Callers may multiply by a channel count
// that passed without fear of overflow, as it is at most 8.
const char* CheckChannelsAndRate(std::uint64_t channels, std::uint64_t rate)
{
    if (channels == 0 || channels > kMaxChannels)
    {
        return "its channel count is 0 or above 8";
    }
    return rate == 0 || rate > kMaxSampleRate ? "its sample rate is 0 or above 384 kHz" : nullptr;
}

namespace Wave
{
constexpr std::uint64_t kPcm = 1;
constexpr std::uint64_t kExtensible = 0xFFFE;
constexpr std::size_t kFormatSize = 16;
constexpr std::size_t kExtensibleSize = 40;
constexpr std::size_t kSubFormatOffset = 24;
/// The PCM sub-format after its first two bytes.
constexpr std::string_view kPcmGuidTail = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";

struct SFormat
{
    const char* problem = nullptr;
    std::uint64_t bytesPerSample = 0;
};

// Reads the body of a format chunk. The fields are fetched first, but a chunk shorter than 16
// bytes is refused whatever they hold. On success bytesPerSample is 1 to 4, never 0, and Check
// relies on that.
SFormat ReadFormat(const CByteReader& file, std::size_t body, std::uint64_t size)
{
    const std::uint64_t tag = file.LittleEndian(body, 2);
    const std::uint64_t channels = file.LittleEndian(body + 2, 2);
    const std::uint64_t bits = file.LittleEndian(body + 14, 2);
    const bool pcmExtension = tag == kExtensible && size >= kExtensibleSize &&
                              file.LittleEndian(body + kSubFormatOffset, 2) == kPcm &&
                              file.HasAt(body + kSubFormatOffset + 2, {kPcmGuidTail.data(), kPcmGuidTail.size()});
    if (size < kFormatSize || (tag != kPcm && !pcmExtension))
    {
        return {"it is no integer PCM"};
    }
    if (const char* problem = CheckChannelsAndRate(channels, file.LittleEndian(body + 4, 4)))
    {
        return {problem};
    }
    if (!IsSampleBits(bits))
    {
        return {"its sample size is not 8, 16, 24 or 32 bits"};
    }
    // The size is a multiple of 8 by now, so the division is exact: 6 channels of 24 bits need an
    // alignment of 18.
    if (file.LittleEndian(body + 12, 2) != channels * bits / 8)
    {
        return {"its block alignment does not fit its channels and sample size"};
    }
    return {nullptr, bits / 8};
}

// Walks the chunks from the first one, after the 12 bytes of RIFF, size and WAVE, up to the sample
// chunk. What follows the samples is not looked at. Each step moves on by at least 8 bytes, so a
// file without samples ends at the Holds test.
const char* Check(const CByteReader& file)
{
    std::uint64_t bytesPerSample = 0;
    for (std::size_t chunk = 12;; chunk += 8 + file.LittleEndian(chunk + 4, 4))
    {
        const std::uint64_t size = file.LittleEndian(chunk + 4, 4);
        if (!file.Holds(chunk, 8) || !file.Holds(chunk + 8, size))
        {
            return "its sample chunk is missing, or a chunk runs past the end of the file";
        }
        if (file.HasAt(chunk, "data"))
        {
            // Zero means that no format chunk has been accepted yet, so the format must come
            // before the samples.
            if (bytesPerSample == 0)
            {
                return "it has no format chunk before its samples";
            }
            return size == 0 ? "it holds no samples" : nullptr;
        }
        // Readers differ on the pad byte after an odd chunk: with none, all of them find the same chunks.
        if (size % 2 != 0)
        {
            return "a chunk before its samples has an odd size";
        }
        if (file.HasAt(chunk, "fmt "))
        {
            const SFormat format = ReadFormat(file, chunk + 8, size);
            if (format.problem)
            {
                return format.problem;
            }
            bytesPerSample = format.bytesPerSample;
        }
    }
}
} // namespace Wave

namespace Ogg
{
constexpr std::size_t kPageHeaderSize = 27;
constexpr std::uint8_t kFirstPage = 0x02;
constexpr std::int64_t kNoGranule = -1;

struct SStream
{
    std::uint64_t serial = 0;
    std::uint64_t channels = 0;
    std::int64_t lastGranule = 0;
};

/// The identification header that starts every Vorbis stream.
const char* ReadIdentification(const CByteReader& file, std::size_t packet, SStream& stream)
{
    if (!file.HasAt(packet, "\x01vorbis") || file.LittleEndian(packet + 7, 4) != 0)
    {
        return "it holds a stream that is not Vorbis";
    }
    stream.channels = file.Byte(packet + 11);
    return CheckChannelsAndRate(stream.channels, file.LittleEndian(packet + 12, 4));
}

// Walks the pages, which must follow each other exactly to the end of the file, and keeps one
// SStream for each serial number. The sample total can be judged only after the last page, as any
// page may raise its stream's position.
const char* Check(const CByteReader& file)
{
    std::vector<SStream> streams;
    std::size_t page = 0;
    while (page < file.GetSize())
    {
        const std::size_t segments = file.Byte(page + 26);
        std::size_t bodySize = 0;
        // The body is as long as the sum of the segment table. With two segments of 255 and 10
        // bytes, it starts 29 bytes into the page, holds 265, and the next page starts at 294.
        for (std::size_t i = 0; i < segments; ++i)
        {
            bodySize += file.Byte(page + kPageHeaderSize + i);
        }
        const std::size_t body = page + kPageHeaderSize + segments;
        if (!file.HasAt(page, "OggS") || file.Byte(page + 4) != 0 || !file.Holds(page, body - page + bodySize))
        {
            return "it is cut, or holds more than its pages";
        }
        const std::uint64_t serial = file.LittleEndian(page + 14, 4);
        auto stream = std::ranges::find(streams, serial, &SStream::serial);
        if (stream == streams.end())
        {
            if ((file.Byte(page + 5) & kFirstPage) == 0)
            {
                return "a stream of it has no first page";
            }
            // The insertion may move the vector's elements, so the iterator it returns must
            // replace the old one.
            stream = streams.insert(stream, {serial});
            if (const char* problem = ReadIdentification(file, body, *stream))
            {
                return problem;
            }
        }
        const auto granule = static_cast<std::int64_t>(file.LittleEndian(page + 6, 8));
        // A position of -1 marks a page on which no packet ends, so it is allowed. It can't lower
        // lastGranule, which starts at 0 and only grows, and so converts to unsigned unchanged
        // below.
        if (granule < kNoGranule)
        {
            return "a page has a negative sample position";
        }
        stream->lastGranule = std::max(stream->lastGranule, granule);
        page = body + bodySize;
    }
    std::uint64_t samples = 0;
    for (const SStream& stream : streams)
    {
        // Testing each stream alone first keeps the product small: at most 2^27 frames times 8
        // channels. The sum then catches what passes here, such as a stereo stream of 2^26 + 1
        // frames, which holds 2^27 + 2 samples.
        if (static_cast<std::uint64_t>(stream.lastGranule) > kMaxSoundSamples)
        {
            return "it holds too many samples";
        }
        samples += static_cast<std::uint64_t>(stream.lastGranule) * stream.channels;
    }
    if (streams.empty())
    {
        return "it holds no stream";
    }
    return samples > kMaxSoundSamples ? "it holds too many samples" : nullptr;
}
} // namespace Ogg

namespace Flac
{
constexpr std::size_t kFirstBlock = 4;
constexpr std::uint64_t kStreamInfoSize = 34;
constexpr std::uint8_t kLastBlock = 0x80;

const char* CheckStreamInfo(const CByteReader& file)
{
    // From the 10th byte of the block: 20 bits rate, 3 bits channels - 1, 5 bits sample size - 1, 36 bits samples.
    const std::uint64_t fields = file.BigEndian(kFirstBlock + 4 + 10, 8);
    // The shifts count from the low end: 36 bits of frames, then 5, then 3, which leaves the rate
    // above bit 44. Stereo is stored as 1 and 16 bits as 15, hence the additions of 1.
    const std::uint64_t channels = (fields >> 41 & 0x7) + 1;
    const std::uint64_t frames = fields & ((std::uint64_t{1} << 36) - 1);
    if (const char* problem = CheckChannelsAndRate(channels, fields >> 44))
    {
        return problem;
    }
    if (!IsSampleBits((fields >> 36 & 0x1F) + 1))
    {
        return "its sample size is not 8, 16, 24 or 32 bits";
    }
    // FLAC uses 0 for an unknown length, which would leave the size limit below nothing to test.
    if (frames == 0)
    {
        return "it does not say how many samples it holds";
    }
    // The product can't overflow: fewer than 2^36 frames times 8 channels stays below 2^39.
    return frames * channels > kMaxSoundSamples ? "it holds too many samples" : nullptr;
}

const char* Check(const CByteReader& file)
{
    // The flag is masked off because the stream information may also be the last block. What
    // remains is the block type, and 0 is the stream information.
    if ((file.Byte(kFirstBlock) & ~kLastBlock) != 0 || file.BigEndian(kFirstBlock + 1, 3) != kStreamInfoSize)
    {
        return "it does not start with its stream information";
    }
    // Every header block must fit in the file, up to the one flagged as last; only then are the
    // fields of the first one judged.
    for (std::size_t block = kFirstBlock;; block += 4 + file.BigEndian(block + 1, 3))
    {
        if (!file.Holds(block, 4 + file.BigEndian(block + 1, 3)))
        {
            return "a header block runs past the end of the file";
        }
        if ((file.Byte(block) & kLastBlock) != 0)
        {
            return CheckStreamInfo(file);
        }
    }
}
} // namespace Flac

bool HoldsOggPage(std::string_view bytes)
{
    return bytes.substr(0, kOggSearchSize).find("OggS") != std::string_view::npos;
}
} // namespace

const char* FindSoundFileProblem(std::string_view bytes)
{
    const CByteReader file(bytes);
    if (file.HasAt(0, "OggS"))
    {
        return Ogg::Check(file);
    }
    // This must come before the FLAC and WAV checks, which would not notice such a page. It also
    // refuses a sound WAV or FLAC file whose first 128 KiB happen to hold these four letters.
    if (HoldsOggPage(bytes))
    {
        return "it holds an Ogg page that the Ogg reader would take for its start";
    }
    if (file.HasAt(0, "fLaC"))
    {
        return Flac::Check(file);
    }
    if (file.HasAt(0, "RIFF") && file.HasAt(8, "WAVE"))
    {
        return Wave::Check(file);
    }
    return bytes.empty() ? "it is empty" : "it is no WAV, Ogg Vorbis or FLAC file";
}
