/*
 * Turns the bytes of a WAV file into 16-bit samples. DecodeWave walks the chunks in file order: a
 * format chunk fills an SFormat through ReadFormat, and the first sample chunk ends the walk by
 * being converted with it, so the format has to come first. Problems travel up as strings, where
 * an empty one means success and any other is returned at once as the reason. The sound is written
 * only after the checks have passed, so a failed call leaves it as it was.
 */
#include "Sound/SoundDecoders.h"

#include "Core/ByteReader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
constexpr std::size_t kFirstChunk = 12;
constexpr std::size_t kChunkHeader = 8;
constexpr std::uint64_t kFormatSize = 16;
constexpr std::uint64_t kExtensibleSize = 40;
constexpr std::size_t kSubFormatOffset = 24;
constexpr std::uint64_t kMaxSampleBits = 32;

constexpr std::uint64_t kPcm = 1;
constexpr std::uint64_t kExtensible = 0xFFFE;
/// The PCM sub-format of the extensible form after its first two bytes, which hold the format tag.
constexpr std::string_view kPcmGuidTail = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";

struct SCodec
{
    std::uint64_t tag;
    const char* name;
};

/// Forms of samples that a WAV may hold besides integer PCM.
constexpr std::array kOtherCodecs = {
    SCodec{2, "Microsoft ADPCM"}, SCodec{3, "floating-point"}, SCodec{6, "A-law"},  SCodec{7, "µ-law"},
    SCodec{0x11, "IMA ADPCM"},    SCodec{0x31, "GSM 6.10"},    SCodec{0x55, "MP3"},
};

// Filled by ReadFormat. A byte count of 0 also tells DecodeWave that no format chunk has been read
// yet.
struct SFormat
{
    std::uint64_t channels = 0;
    std::uint64_t rate = 0;
    /// Of one sample in its container: 1 to 4.
    std::uint64_t bytes = 0;
};

std::string FindCodecProblem(const CByteReader& file, std::size_t body, std::uint64_t size)
{
    std::uint64_t tag = file.LittleEndian(body, 2);
    // The sub-format ends 40 bytes into the chunk, so a shorter chunk keeps the tag 0xFFFE and is
    // refused below.
    if (tag == kExtensible && size >= kExtensibleSize)
    {
        tag = file.HasAt(body + kSubFormatOffset + 2, kPcmGuidTail) ? file.LittleEndian(body + kSubFormatOffset, 2) : 0;
    }
    if (tag == kPcm)
    {
        return {};
    }
    // A tag missing from the table is reported by its number: 80 gives "of the format 80".
    const auto* codec = std::ranges::find(kOtherCodecs, tag, &SCodec::tag);
    const std::string name = codec != kOtherCodecs.end() ? codec->name : "of the format " + std::to_string(tag);
    return "its samples are " + name + ", and only integer PCM is read";
}

std::string ReadFormat(const CByteReader& file, std::size_t body, std::uint64_t size, SFormat& format)
{
    // The fields read below reach up to byte 16 of the chunk.
    if (size < kFormatSize)
    {
        return "its format chunk is too short";
    }
    if (std::string problem = FindCodecProblem(file, body, size); !problem.empty())
    {
        return problem;
    }
    format.channels = file.LittleEndian(body + 2, 2);
    format.rate = file.LittleEndian(body + 4, 4);
    const std::uint64_t bits = file.LittleEndian(body + 14, 2);
    if (std::string problem =
            FindLayoutProblem(static_cast<long long>(format.channels), static_cast<long long>(format.rate));
        !problem.empty())
    {
        return problem;
    }
    if (bits == 0 || bits > kMaxSampleBits)
    {
        return "its samples have " + std::to_string(bits) + " bits, and 1 to 32 are read";
    }
    // Samples of fewer bits fill the high bits of whole bytes.
    format.bytes = (bits + 7) / 8;
    // Checks the rounded size against the file's own: 12 bits take (12 + 7) / 8 = 2 bytes, so
    // stereo must state 4 bytes for a frame. DecodeWave divides by this same product.
    if (file.LittleEndian(body + 12, 2) != format.channels * format.bytes)
    {
        return "its block alignment does not fit its channels and sample size";
    }
    return {};
}

/// Little-endian samples of 1 to 4 bytes, 8 bits unsigned and more signed, to their 16 highest bits.
void Convert(const char* from, std::size_t bytes, std::int16_t* to, std::size_t count)
{
    const auto* in = reinterpret_cast<const std::uint8_t*>(from);
    // Unsigned samples have their silence at 128: 128 becomes 0, 0 becomes -32768 and 255 becomes
    // 32512.
    if (bytes == 1)
    {
        std::transform(in, in + count, to,
                       [](std::uint8_t value) { return static_cast<std::int16_t>((value - 128) * 256); });
        return;
    }
    for (std::size_t i = 0; i < count; ++i, in += bytes)
    {
        // The highest bytes come last, and lower ones are dropped: 0x123456 is stored as 56 34 12
        // and gives 0x1234.
        to[i] = static_cast<std::int16_t>(in[bytes - 1] << 8 | in[bytes - 2]);
    }
}
} // namespace

std::string DecodeWave(std::string_view bytes, SDecodedSound& sound)
{
    const CByteReader file(bytes);
    SFormat format;
    // Each chunk is followed by a pad byte when its size is odd.
    for (std::size_t chunk = kFirstChunk; file.Holds(chunk, kChunkHeader);)
    {
        const std::uint64_t size = file.LittleEndian(chunk + 4, 4);
        const std::size_t body = chunk + kChunkHeader;
        if (file.HasAt(chunk, "data"))
        {
            if (format.bytes == 0)
            {
                return "it has no format chunk before its samples";
            }
            // A file cut short holds fewer samples than its chunk says.
            const std::uint64_t frames =
                std::min<std::uint64_t>(size, bytes.size() - body) / (format.channels * format.bytes);
            // Only whole frames count: 10 bytes of 16-bit stereo give 10 / 4 = 2 frames, so 4
            // samples, and the last 2 bytes are left out. Testing this before the resize bounds
            // the memory taken.
            if (frames * format.channels > kMaxSoundSamples)
            {
                return std::string(kTooManySamples);
            }
            sound.samples.resize(frames * format.channels);
            Convert(bytes.data() + body, format.bytes, sound.samples.data(), sound.samples.size());
            sound.channels = static_cast<unsigned>(format.channels);
            sound.rate = static_cast<unsigned>(format.rate);
            return {};
        }
        // Samples may be cut short and were handled above; any other chunk must lie whole in the
        // file, as its fields and the next chunk's place depend on it.
        if (!file.Holds(body, size))
        {
            break;
        }
        if (file.HasAt(chunk, "fmt "))
        {
            if (std::string problem = ReadFormat(file, body, size, format); !problem.empty())
            {
                return problem;
            }
        }
        // A chunk of 5 bytes at 12 has its body at 20, and the next one starts at 20 + 5 + 1 = 26.
        chunk = body + size + size % 2;
    }
    return "its sample chunk is missing, or a chunk before it runs past the end of the file";
}
