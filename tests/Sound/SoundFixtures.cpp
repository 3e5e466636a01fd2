/*
 * Builds WAV and FLAC files in memory, well-formed or wrong in a chosen way. WAV files are put
 * together from chunks: Format and Chunk give the parts and Wave wraps them. WriteWithSndFile lets
 * libsndfile encode through callbacks that share one growing buffer. ConstantFlac writes its
 * frames by hand with valid checks, so that a decoder accepts them whatever length the header
 * claims.
 */
#include "Sound/SoundFixtures.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstring>
#include <memory>

namespace
{
using namespace std::string_literals;

/// What libsndfile writes to.
struct SGrowingFile
{
    Bytes bytes;
    // Seek may put this past the end; a later Write fills the gap with zeros.
    sf_count_t position = 0;
};

SGrowingFile& File(void* user)
{
    return *static_cast<SGrowingFile*>(user);
}

sf_count_t GetLength(void* user)
{
    return static_cast<sf_count_t>(File(user).bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    SGrowingFile& file = File(user);
    // A whence other than SEEK_SET and SEEK_CUR counts from the end.
    file.position = (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.position : GetLength(user)) + offset;
    return file.position;
}

sf_count_t Read(void* destination, sf_count_t count, void* user)
{
    SGrowingFile& file = File(user);
    // Past the end the difference is negative, and the clamp turns it into a read of 0 bytes.
    const sf_count_t copied = std::max<sf_count_t>(0, std::min(count, GetLength(user) - file.position));
    std::memcpy(destination, file.bytes.data() + file.position, static_cast<std::size_t>(copied));
    file.position += copied;
    return copied;
}

sf_count_t Write(const void* source, sf_count_t count, void* user)
{
    SGrowingFile& file = File(user);
    const auto end = static_cast<std::size_t>(file.position + count);
    // Only ever grows: writing 4 bytes at position 4 of 100 must overwrite them and keep the rest,
    // as when a header is rewritten after the samples.
    file.bytes.resize(std::max(file.bytes.size(), end));
    std::memcpy(file.bytes.data() + file.position, source, static_cast<std::size_t>(count));
    file.position += count;
    return count;
}

sf_count_t Tell(void* user)
{
    return File(user).position;
}

/// CRC-8 with the polynomial 0x07 and CRC-16 with 0x8005, neither reflected, both starting at 0: FLAC's frame checks.
template <class Crc, unsigned kPolynomial>
Crc FlacCrc(std::string_view bytes)
{
    constexpr unsigned kTopBit = 1U << (8 * sizeof(Crc) - 1);
    Crc crc = 0;
    for (const char byte : bytes)
    {
        // The byte is lined up with the top of the register. Going through uint8_t keeps a char of
        // 0x80 or more from being sign-extended into the other bits.
        crc ^= static_cast<Crc>(static_cast<unsigned>(static_cast<std::uint8_t>(byte)) << (8 * sizeof(Crc) - 8));
        for (int bit = 0; bit < 8; ++bit)
        {
            // The cast drops the bit shifted out. For the byte 0x01, CRC-8 shifts seven times to
            // 0x80, and the eighth shift gives 0x100 ^ 0x07, cut to 0x07.
            crc = static_cast<Crc>((crc & kTopBit) != 0 ? crc << 1 ^ kPolynomial : crc << 1);
        }
    }
    return crc;
}

/// FLAC numbers its frames in the coding of UTF-8. Here below 2^11.
Bytes FrameNumber(unsigned number)
{
    if (number < 0x80)
    {
        return Bytes(1, static_cast<char>(number));
    }
    // 128 becomes 0xC2 0x80.
    return {static_cast<char>(0xC0 | number >> 6), static_cast<char>(0x80 | (number & 0x3F))};
}

/// The 34 bytes of a FLAC stream information block of 8 kHz and 16 bits, whose blocks hold 65,535 frames.
Bytes StreamInfo(std::uint64_t channels, std::uint64_t frames)
{
    constexpr std::uint64_t kRate = 8000;
    constexpr std::uint64_t kBits = 16;
    Bytes info(34, '\0');
    Put(info, 0, 0xFFFFFFFF, 4, true);
    // Packs 20 bits of rate, 3 of channels less one, 5 of bits less one and 36 of frames. A count
    // of 2^36 or more would spill into the bits field.
    Put(info, 10, kRate << 44 | (channels - 1) << 41 | (kBits - 1) << 36 | frames, 8, true);
    return info;
}
} // namespace

Bytes Chunk(const char* id, const Bytes& body, std::uint64_t size)
{
    // The size field is written as given, even when it doesn't match the body; the pad byte
    // follows the body's real length and isn't counted.
    return id + Le(size, 4) + body + (body.size() % 2 == 0 ? "" : "\0"s);
}

Bytes Chunk(const char* id, const Bytes& body)
{
    return Chunk(id, body, body.size());
}

Bytes Format(const SWaveFormat& format)
{
    return Chunk("fmt ", Le(format.tag, 2) + Le(format.channels, 2) + Le(format.rate, 4) +
                             Le(format.rate * format.align, 4) + Le(format.align, 2) + Le(format.bits, 2));
}

Bytes Wave(const Bytes& chunks)
{
    // The RIFF size counts "WAVE" and the chunks, but not the 8 bytes before them.
    return "RIFF" + Le(4 + chunks.size(), 4) + "WAVE" + chunks;
}

Bytes WriteWithSndFile(int format, int channels, int rate, const std::vector<std::int32_t>& samples)
{
    SGrowingFile file;
    SF_VIRTUAL_IO io{GetLength, Seek, Read, Write, Tell};
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    EXPECT_TRUE(sound) << sf_strerror(nullptr);
    if (sound)
    {
        // Counts single samples, not frames: four samples of two channels are two frames.
        EXPECT_EQ(sf_write_int(sound, samples.data(), static_cast<sf_count_t>(samples.size())),
                  static_cast<sf_count_t>(samples.size()));
        // Closing finishes the header and flushes the encoder, so the bytes are complete only
        // after it.
        sf_close(sound);
    }
    return file.bytes;
}

Bytes ConstantFlac(int channels, unsigned frames, std::uint64_t claimed)
{
    constexpr char kBlockSizeAtEnd = 0x70;
    constexpr unsigned kSixteenBits = 4;
    Bytes flac = "fLaC" + Bytes("\x80\0\0\x22", 4) + StreamInfo(static_cast<std::uint64_t>(channels), claimed);
    for (unsigned number = 0; number < frames; ++number)
    {
        Bytes frame = "\xFF\xF8" + Bytes(1, kBlockSizeAtEnd) +
                      static_cast<char>(static_cast<unsigned>(channels - 1) << 4 | kSixteenBits << 1) +
                      FrameNumber(number) + "\xFF\xFE";
        // CRC-8 covers the frame header up to here, so it goes in before the subframes; CRC-16
        // then covers the whole frame, CRC-8 included.
        frame += static_cast<char>(FlacCrc<std::uint8_t, 0x07>(frame));
        // Each channel: a constant subframe, and its value.
        frame += Bytes(3 * static_cast<std::size_t>(channels), '\0');
        const std::uint16_t check = FlacCrc<std::uint16_t, 0x8005>(frame);
        flac += frame + static_cast<char>(check >> 8) + static_cast<char>(check & 0xFF);
    }
    return flac;
}

Bytes WithSecondStreamInfo(const Bytes& flac, std::uint64_t channels, std::uint64_t frames)
{
    constexpr std::size_t kInfo = 8;
    constexpr std::size_t kInfoSize = 34;
    constexpr std::size_t kFields = 10;
    constexpr std::uint64_t kChannelsShift = 41;
    constexpr std::uint64_t kFramesMask = (std::uint64_t{1} << 36) - 1;
    Bytes second = flac.substr(kInfo, kInfoSize);
    std::uint64_t fields = 0;
    for (std::size_t i = 0; i < 8; ++i)
    {
        fields = fields << 8 | static_cast<std::uint8_t>(second[kFields + i]);
    }
    // Clears only the channels and the frame count, so the second block keeps the rate and sample
    // width of the first.
    fields &= ~(std::uint64_t{7} << kChannelsShift | kFramesMask);
    Put(second, kFields, fields | (channels - 1) << kChannelsShift | frames, 8, true);
    // The first block is no longer the last: the second takes over its flag.
    return "fLaC" + Bytes("\0\0\0\x22", 4) + flac.substr(kInfo, kInfoSize) + flac[4] + Bytes("\0\0\x22", 3) + second +
           flac.substr(kInfo + kInfoSize);
}
