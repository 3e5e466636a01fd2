/*
 * Runs DecodeSound on sound files built in memory and checks the channels, rate and 16-bit samples
 * it hands back, or the reason it gives for refusing. Tables pair a file with its outcome, and the
 * loop after a table decodes its rows. WAV and FLAC samples are compared exactly, while Vorbis,
 * which loses detail, is judged by mean error or loudness. The later tests put files at a limit
 * and just past it, so a changed limit means working out their numbers again.
 */
#include "Sound/SoundFixtures.h"

#include <Tarvel/Sound/SoundFile.h>

#include <gmock/gmock.h>

#include <sndfile.h>

#include <array>
#include <cmath>

namespace
{
using namespace std::string_literals;

// Four little-endian 16-bit values. 0x8000 and 0xFFFE are negative in two's complement, so as mono
// they decode to 258, 32767, -32768 and -2; as stereo the same bytes are two frames.
const Bytes kSamples = Chunk("data", Le(0x0102, 2) + Le(0x7FFF, 2) + Le(0x8000, 2) + Le(0xFFFE, 2));

/// Full-scale 32-bit samples, and what they are at 16 bits.
const std::vector<std::int32_t> kWide = {0x7F123456, -0x12345678, 0x00017FFF, -1};
// The lower 16 bits are cut off, which rounds down: -0x12345678 becomes -0x1235, not -0x1234, and
// -1 stays -1 instead of becoming 0.
const std::vector<std::int16_t> kWideAt16 = {0x7F12, -0x1235, 0x0001, -1};
// The file keeps only the top 8 bits, and decoding puts them into the upper byte of 16:
// -0x12345678 is stored as -0x13 and comes back as -0x1300.
const std::vector<std::int16_t> kWideAt8 = {0x7F00, -0x1300, 0x0000, -0x0100};

struct SDecoded
{
    const char* name;
    Bytes file;
    unsigned channels;
    std::vector<std::int16_t> samples;
};

// A file that must be refused. The reason is only the start of the expected text, so a row can
// leave out an ending that is a library's own wording.
struct SRefused
{
    const char* name;
    Bytes file;
    std::string reason;
};

// Interleaves the channels as decoded samples are: with two channels, frame 3 is at indexes 6 and
// 7.
std::vector<std::int16_t> Tone(int channels, long frames)
{
    std::vector<std::int16_t> samples;
    for (long frame = 0; frame < frames; ++frame)
    {
        for (int channel = 0; channel < channels; ++channel)
        {
            samples.push_back(ToneSample(frame, channel));
        }
    }
    return samples;
}

/// ToneSample at full 32-bit scale, as libsndfile writes it.
std::vector<std::int32_t> Tone32(long frames)
{
    std::vector<std::int32_t> samples;
    for (long frame = 0; frame < frames; ++frame)
    {
        // The 16-bit value goes into the upper half, the part that a 16-bit file keeps. Even
        // -32768 * 65536 = -2^31 fits 32 bits.
        samples.push_back(ToneSample(frame, 0) * 65536);
    }
    return samples;
}

/// Four frames of FLAC, of which the second ends in a wrong check.
Bytes DamagedFlacFrame()
{
    Bytes flac = ConstantFlac(1, 4, 4 * 65535);
    // The signature, a 4-byte block header and 34 bytes of stream information put the first frame
    // at byte 42. Searching from 43 skips its sync code and finds the second frame.
    const std::size_t second = flac.find("\xFF\xF8", 42 + 1);
    // The byte before the third frame is the last of the second frame's CRC-16. One flipped bit
    // there leaves the samples intact and makes the check fail.
    flac[flac.find("\xFF\xF8", second + 1) - 1] ^= 1;
    return flac;
}

/// The file with a byte at a tenth of its length changed.
Bytes ChangedByte(Bytes file)
{
    // XOR with a value other than zero is certain to change the byte. The file must not be empty.
    file[file.size() / 10] ^= 0x5A;
    return file;
}

/// Root mean square of the difference, in full scale.
double Distance(const std::vector<std::int16_t>& decoded, const std::vector<std::int16_t>& expected)
{
    double sum = 0.0;
    // Samples without a counterpart are skipped, so callers check the lengths themselves. An empty
    // expected would make the division below one by zero.
    for (std::size_t i = 0; i < std::min(decoded.size(), expected.size()); ++i)
    {
        sum += std::pow((decoded[i] - expected[i]) / 32768.0, 2);
    }
    return std::sqrt(sum / static_cast<double>(expected.size()));
}
} // namespace

TEST(SoundDecodingTest, DecodesEachFormToItsSamples)
{
    // 8-bit WAV is unsigned around 0x80, so 0xFF gives 127 * 256 = 32512. Wider samples are
    // rounded down: 0xFEDCBA is -0x012346 in 24 bits and becomes -0x0124. The WAV cut short claims
    // almost 4 GiB but holds three values; with two channels the third is half a frame and is
    // dropped. The 12-bit samples come out as their 16-bit containers hold them.
    const std::vector<SDecoded> cases = {
        {"8-bit WAV",
         Wave(Format({.bits = 8, .align = 1}) + Chunk("data", "\x00\x80\xFF\x01"s)),
         1,
         {-32768, 0, 32512, -32512}},
        {"16-bit stereo WAV", Wave(Format({.channels = 2, .align = 4}) + kSamples), 2, {0x0102, 32767, -32768, -2}},
        {"24-bit WAV",
         Wave(Format({.bits = 24, .align = 3}) + Chunk("data", Le(0x123456, 3) + Le(0xFEDCBA, 3))),
         1,
         {0x1234, -0x0124}},
        {"32-bit WAV",
         Wave(Format({.bits = 32, .align = 4}) + Chunk("data", Le(0x12345678, 4) + Le(0x87654321, 4))),
         1,
         {0x1234, -0x789B}},
        {"extensible WAV", WriteWithSndFile(SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2, 8000, kWide), 2, kWideAt16},
        {"8-bit FLAC", WriteWithSndFile(SF_FORMAT_FLAC | SF_FORMAT_PCM_S8, 1, 8000, kWide), 1, kWideAt8},
        {"16-bit FLAC", WriteWithSndFile(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 4, 44100, kWide), 4, kWideAt16},
        {"24-bit FLAC", WriteWithSndFile(SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 2, 96000, kWide), 2, kWideAt16},
        // Only one reader looks at a file now: what another reader would have taken otherwise no longer matters.
        {"WAV with an odd chunk", Wave(Chunk("LIST", "x") + Format({}) + kSamples), 1, {0x0102, 32767, -32768, -2}},
        {"WAV holding an Ogg page",
         Wave(Format({}) + Chunk("junk", EncodeVorbis(1, 8000, 10, 1)) + kSamples),
         1,
         {0x0102, 32767, -32768, -2}},
        {"WAV cut short",
         Wave(Format({.channels = 2, .align = 4}) +
              Chunk("data", Le(0x0102, 2) + Le(0x0304, 2) + Le(5, 2), 0xFFFFFFF0)),
         2,
         {0x0102, 0x0304}},
        {"12-bit WAV", Wave(Format({.bits = 12}) + kSamples), 1, {0x0102, 32767, -32768, -2}},
        // libsndfile's reader of WAV never came back from a list whose part says that it is longer than the list.
        {"WAV with a list that says too much",
         Wave(Chunk("LIST", "\xD9\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xF7\xFF\xFF\xFF"s + Bytes(16, '\0')) +
              Format({}) + kSamples),
         1,
         {0x0102, 32767, -32768, -2}},
        {"FLAC that doesn't give its length", ConstantFlac(2, 1, 0), 2, std::vector<std::int16_t>(2 * 65535)},
    };
    for (const SDecoded& expected : cases)
    {
        SDecodedSound sound;
        EXPECT_EQ(DecodeSound(expected.file, sound), "") << expected.name;
        EXPECT_EQ(sound.channels, expected.channels) << expected.name;
        EXPECT_EQ(sound.samples, expected.samples) << expected.name;
    }
}

TEST(SoundDecodingTest, DecodesOggVorbisAndEachLinkOfAChain)
{
    const Bytes first = EncodeVorbis(2, 22050, 3000, 1);
    for (const auto& [file, frames] : {std::pair{first, 3000L}, {first + EncodeVorbis(2, 22050, 5000, 2), 8000L}})
    {
        SDecodedSound sound;
        EXPECT_EQ(DecodeSound(file, sound), "");
        EXPECT_EQ(sound.channels, 2U);
        EXPECT_EQ(sound.rate, 22050U);
        // Asserted because Distance ignores missing samples and would let a short result pass.
        ASSERT_EQ(sound.samples.size(), 2U * frames);
        std::vector<std::int16_t> expected = Tone(2, 3000);
        // Empty for the single link. In the chain the tone starts again at frame 0, as the second
        // link is encoded on its own.
        const std::vector<std::int16_t> second = Tone(2, frames - 3000);
        expected.insert(expected.end(), second.begin(), second.end());
        EXPECT_LT(Distance(sound.samples, expected), 0.01);
    }
}

TEST(SoundDecodingTest, PutsTheChannelsOfVorbisInTheOrderThatTheyArePlayed)
{
    struct SChannel
    {
        int channels;
        // Index of the channel in the file, and the bit in the encoder's mask that picks the one
        // channel to carry a tone.
        int inVorbis;
        // Index of that channel in a decoded frame: of 6 channels, the centre is 1 in Vorbis and 2
        // when played.
        std::size_t played;
    };
    // Played front left, front right, centre, low frequencies, then the rear channels and the side ones. The encoder
    // cuts the tone of 5.1's low frequencies, which the others place.
    constexpr std::array kCases = {
        SChannel{4, 2, 2}, SChannel{6, 0, 0}, SChannel{6, 2, 1}, SChannel{6, 1, 2}, SChannel{6, 3, 4},
        SChannel{6, 4, 5}, SChannel{7, 1, 2}, SChannel{7, 6, 3}, SChannel{7, 5, 4}, SChannel{7, 3, 5},
        SChannel{8, 1, 2}, SChannel{8, 7, 3}, SChannel{8, 5, 4}, SChannel{8, 3, 6}, SChannel{8, 4, 7},
    };
    for (const SChannel& channel : kCases)
    {
        SDecodedSound sound;
        ASSERT_EQ(DecodeSound(EncodeVorbis(channel.channels, 44100, 4096, 1, 1U << channel.inVorbis), sound), "");
        for (std::size_t played = 0; played < sound.channels; ++played)
        {
            double sum = 0.0;
            for (std::size_t i = played; i < sound.samples.size(); i += sound.channels)
            {
                sum += std::pow(sound.samples[i] / 32768.0, 2);
            }
            // Samples divided by channels is the number of frames, so this is the root mean square
            // of one channel alone.
            const double loudness = std::sqrt(sum * sound.channels / static_cast<double>(sound.samples.size()));
            // Checks both directions: the expected channel must be loud and the others quiet, so a
            // tone copied into a second channel fails too.
            EXPECT_EQ(loudness > 0.1, played == channel.played)
                << channel.channels << " channels, the " << channel.inVorbis << "th in Vorbis played as the " << played
                << "th, of loudness " << loudness;
        }
    }
}

TEST(SoundDecodingTest, RefusesWhatItDoesNotReadAndSaysWhy)
{
    const Bytes flac = WriteWithSndFile(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 8000, kWide);
    const Bytes ogg = EncodeVorbis(1, 8000, 100, 1);
    // Some rows turn on exact bytes. After the odd chunk, a reader that skips the pad byte lands
    // one byte inside "fmt " and takes a wrong size from there. Four bytes after the last Ogg page
    // are too few for a page header, which has 27, so they count as an incomplete page, while 100
    // bytes show that no page starts there. The oversized packet follows the intact first page and
    // is one byte longer than 16 MiB.
    const std::vector<SRefused> cases = {
        {"nothing", "", "it is empty"},
        {"text", "not a sound", "it is no WAV, Ogg Vorbis or FLAC file"},
        {"AIFF",
         "FORM\0\0\0\x04"
         "AIFF"s,
         "its form is AIFF, and only WAV, Ogg Vorbis and FLAC are read"},
        {"float WAV", WriteWithSndFile(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 8000, kWide),
         "its samples are floating-point, and only integer PCM is read"},
        {"ADPCM WAV", WriteWithSndFile(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 8000, kWide),
         "its samples are IMA ADPCM, and only integer PCM is read"},
        {"extensible WAV of floats", WriteWithSndFile(SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 2, 8000, kWide),
         "its samples are floating-point"},
        {"WAV of 40 bits", Wave(Format({.bits = 40, .align = 5}) + kSamples), "its samples have 40 bits, and 1 to 32"},
        {"WAV of 0 bits", Wave(Format({.bits = 0, .align = 0}) + kSamples), "its samples have 0 bits, and 1 to 32"},
        {"misaligned WAV", Wave(Format({.align = 3}) + kSamples), "its block alignment does not fit"},
        {"3 channels", Wave(Format({.channels = 3, .align = 6}) + kSamples + Le(0, 4)),
         "it has 3 channels, and only 1, 2, 4, 6, 7 or 8 can be played"},
        {"5 channels", WriteWithSndFile(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 5, 8000, std::vector<std::int32_t>(5)),
         "it has 5 channels"},
        {"9 channels", WriteWithSndFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 9, 8000, std::vector<std::int32_t>(9)),
         "it has 9 channels"},
        {"rate too high", Wave(Format({.rate = 400000}) + kSamples), "its sample rate of 400000 Hz"},
        {"no samples", Wave(Format({}) + Chunk("data", "")), "it holds no samples"},
        {"no format", Wave(Chunk("data", "")), "it has no format chunk before its samples"},
        {"samples first", Wave(kSamples + Format({})), "it has no format chunk before its samples"},
        {"odd chunk without its pad byte", Wave("LIST\x01\0\0\0x"s + Format({}) + kSamples),
         "its sample chunk is missing, or a chunk before it runs past the end of the file"},
        {"FLAC without its information", "fLaC" + flac.substr(42), "its decoder says: "},
        {"FLAC whose second frame has a wrong check", DamagedFlacFrame(), "its decoder says: "},
        {"FLAC of an encoder's with a byte changed",
         ChangedByte(WriteWithSndFile(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100, Tone32(140002))),
         "its decoder says: "},
        {"Ogg Opus",
         OggPage(1, "OpusHead\x01\x01\x38\x01\x80\xBB\0\0\0\0\0"s, true, false) + OggPage(1, "OpusTags", false, true),
         "its form is Ogg Opus, and only Ogg Vorbis is read"},
        {"Ogg of no stream", Bytes("OggS").append(60, '\0'), "it holds bytes that are no Ogg page, at byte 0"},
        {"Ogg and more", ogg + Bytes(100, 'x'),
         "it holds bytes that are no Ogg page, at byte " + std::to_string(ogg.size())},
        {"Ogg and a little more", ogg + "more", "it ends in bytes that are no whole Ogg page"},
        {"Ogg cut short", ogg.substr(0, ogg.size() - 10), "it ends in bytes that are no whole Ogg page"},
        {"Ogg of a packet past 16 MiB",
         ogg.substr(0, ogg.find("OggS", 4)) + OggPage(1, Bytes((std::size_t{16} << 20) + 1, 'x'), false, true),
         "a packet of it is larger than 16 MiB"},
        {"Ogg whose links differ in their rate", ogg + EncodeVorbis(1, 16000, 100, 2),
         "its links differ: the first has 1 channels at 8000 Hz, a later one 1 at 16000 Hz"},
        {"Ogg of a damaged header",
         OggPage(1, Bytes("\x01vorbis").append(23, '\0'), true, false) + OggPage(1, "", false, true),
         "its decoder says: "},
    };
    for (const SRefused& refused : cases)
    {
        SDecodedSound sound;
        EXPECT_THAT(DecodeSound(refused.file, sound), testing::StartsWith(refused.reason)) << refused.name;
        // Capacity rather than size: a refusal must also give back memory taken for samples
        // decoded before the fault was met.
        EXPECT_EQ(sound.samples.capacity(), 0U) << refused.name;
    }
}

TEST(SoundDecodingTest, ReadsAtMostTwoToThe27SamplesWhateverTheHeaderSays)
{
    // Each frame of these FLAC files holds 65,535 samples of each of 8 channels: 256 of them hold just under 2^27.
    constexpr std::uint64_t kSamplesInFrame = 65535 * 8;
    SDecodedSound sound;
    // 256 * 524,280 = 134,215,680 samples, 2048 below 2^27. A stated length of 0 means unknown in
    // FLAC, so only a count kept while decoding can stop such a file.
    EXPECT_EQ(DecodeSound(ConstantFlac(8, 256, 0), sound), "");
    EXPECT_EQ(sound.samples.size(), 256 * kSamplesInFrame);
    // A vector that grows by doubling can reserve far more than it holds, so the capacity is held
    // to the limit as well.
    EXPECT_LE(sound.samples.capacity(), kMaxSoundSamples);

    // One frame more makes 134,739,960 samples. The part that would fit is not kept, nor are the
    // samples of the decode before.
    EXPECT_EQ(DecodeSound(ConstantFlac(8, 257, 0), sound), "it holds more than 2^27 samples of all channels together");
    EXPECT_EQ(sound.samples.capacity(), 0U);

    // A length that is given bounds what is read, and is refused before anything is decoded when it is too long.
    EXPECT_EQ(DecodeSound(ConstantFlac(8, 257, 1000), sound), "");
    EXPECT_EQ(sound.samples.size(), 8000U);
    // (2^27 / 8 + 1) * 8 is 2^27 + 8. The file holds a single frame, so only the length in its
    // header can be the ground for refusal.
    EXPECT_EQ(DecodeSound(ConstantFlac(8, 1, kMaxSoundSamples / 8 + 1), sound),
              "its header says that it holds more than 2^27 samples of all channels together");

    // A WAV holds all the samples of each frame, here of two channels.
    const Bytes format = Format({.channels = 2, .bits = 8, .align = 2});
    // A sample of 8 bits is one byte, so this is exactly 2^27 samples, which is still allowed. The
    // two bytes added below are one more stereo frame.
    EXPECT_EQ(DecodeSound(Wave(format + Chunk("data", Bytes(kMaxSoundSamples, '\x80'))), sound), "");
    EXPECT_EQ(sound.samples.size(), kMaxSoundSamples);
    EXPECT_EQ(DecodeSound(Wave(format + Chunk("data", Bytes(kMaxSoundSamples + 2, '\x80'))), sound),
              "it holds more than 2^27 samples of all channels together");
    EXPECT_EQ(sound.samples.capacity(), 0U);

    // Of 8 channels, 16,400 packets of 1024 frames pass 2^27 samples, and 2^24 frames.
    EXPECT_EQ(DecodeSound(RepeatedSilentVorbis(8, 44100, 16400), sound),
              "it holds more than 2^27 samples of all channels together");
    EXPECT_EQ(sound.samples.capacity(), 0U);
}

TEST(SoundDecodingTest, AnOggLinkMayStartAtMostSixteenStreamsAtOnce)
{
    const Bytes ogg = EncodeVorbis(1, 8000, 100, 1);
    // Searching from byte 4 skips the first page's own "OggS" and finds the second page. The start
    // pages go in before it, because the streams of a link must all start before any of them
    // continues.
    const std::size_t firstPage = ogg.find("OggS", 4);
    Bytes others;
    // In each pass others holds serial - 2 start pages, so with the Vorbis stream serial - 1
    // streams start together: 1 in the first pass, 16 in the last. After the loop there are 17.
    for (int serial = 2; serial <= 17; ++serial)
    {
        const Bytes start = OggPage(serial, "\x80theora", true, false);
        SDecodedSound sound;
        EXPECT_EQ(DecodeSound(ogg.substr(0, firstPage) + others + ogg.substr(firstPage), sound), "") << serial - 1;
        EXPECT_EQ(sound.samples.size(), 100U);
        others += start;
    }
    SDecodedSound sound;
    EXPECT_EQ(DecodeSound(ogg.substr(0, firstPage) + others + ogg.substr(firstPage), sound),
              "a link of it starts more than 16 streams at once");
}

TEST(SoundDecodingTest, RefusesVorbisCodebooksThatCostMoreThanEncodersWrite)
{
    // Reaches two bounds exactly: 8 * 65536 = 524288 values in one codebook, and 4 * 65536 =
    // 262144 entries in one header. Its 720896 values in all stay below 1048576.
    const std::vector<SCodebook> atBound = {{8, 65536, true}, {1, 65536}, {1, 65536}, {1, 65536}};
    const auto chain = [](const std::vector<SCodebook>& books, int links) {
        Bytes file;
        for (int link = 1; link <= links; ++link)
        {
            file += HandMadeVorbis(books, 2, link);
        }
        return file;
    };
    const std::vector<SCodebook> wide(256, {1, 524289});
    // 9 * 58255 = 524295 is 7 values too many for one codebook. Three codebooks of 8 * 65536 have
    // only 196608 entries, so their 1572864 values are what is refused. 33 links of 262144 entries
    // are one link more than the total allows. Where a single codebook is too large, the reason
    // names it and not the totals.
    const std::vector<std::pair<Bytes, std::string>> cases = {
        // libvorbis overflowed its stack from about a million entries.
        {HandMadeVorbis({{1, 4194305}}, 2, 1), "a codebook of it has 4194305 entries, and at most 65536 are read"},
        {HandMadeVorbis({{1, 65537}}, 2, 1), "a codebook of it has 65537 entries"},
        {HandMadeVorbis(wide, 2, 1), "a codebook of it has 524289 entries"},
        {chain(wide, 3), "a codebook of it has 524289 entries"},
        {HandMadeVorbis(std::vector<SCodebook>(74, {127, 32768, true}), 2, 1),
         "a codebook of it has 127 dimensions of 32768 entries, and at most 524288 values in all are read"},
        {HandMadeVorbis(std::vector<SCodebook>(256, {127, 32768, true}), 2, 1), "a codebook of it has 127 dimensions"},
        {HandMadeVorbis({{9, 58255}}, 2, 1), "a codebook of it has 9 dimensions of 58255 entries"},
        // libvorbis set up a lattice of no dimensions for ever.
        {HandMadeVorbis({{1, 1}, {0, 16, true}}, 2, 1), "a codebook of it has no dimensions"},
        {HandMadeVorbis({{1, 1}, {0, 16}}, 2, 1), "a codebook of it has no dimensions"},
        {HandMadeVorbis(std::vector<SCodebook>(5, {1, 65536}), 2, 1),
         "the codebooks of its Vorbis setup header have 327680 entries of 327680 values in all, and at most 262144 "
         "entries of 1048576 values are read"},
        {HandMadeVorbis(std::vector<SCodebook>(3, {8, 65536, true}), 2, 1),
         "the codebooks of its Vorbis setup header have 196608 entries of 1572864 values"},
        {chain(atBound, 33),
         "the codebooks of its links have 8650752 entries of 23789568 values in all, and at most 8388608 entries of "
         "33554432 values are read"},
    };
    for (const auto& [file, reason] : cases)
    {
        SDecodedSound sound;
        EXPECT_THAT(DecodeSound(file, sound), testing::StartsWith(reason));
    }

    // At the bounds, a link of silence plays, and so does a chain of as many such links as are read, or of many more
    // links of an encoder's.
    Bytes encoded;
    // These links play only if they average at most 8388608 / 200, about 41943, codebook entries,
    // so the test also fails when the total is set too low for ordinary chains.
    for (int link = 1; link <= 200; ++link)
    {
        encoded += EncodeVorbis(1, 8000, 100, link);
    }
    // The first audio packet of a Vorbis link only prepares the overlap with the next, so 10
    // packets give 9 * 128 frames and 2 give 128. 32 links of 262144 entries are exactly the
    // 8388608 allowed.
    for (const auto& [file, frames] :
         {std::pair{HandMadeVorbis(atBound, 10, 1), 9 * 128}, {chain(atBound, 32), 32 * 128}, {encoded, 200 * 100}})
    {
        SDecodedSound sound;
        EXPECT_EQ(DecodeSound(file, sound), "");
        EXPECT_EQ(sound.samples.size(), static_cast<std::size_t>(frames));
    }
}
