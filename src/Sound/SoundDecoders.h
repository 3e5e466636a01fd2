#pragma once

#include <Tarvel/Sound/SoundFile.h>

#include <cstddef>

/// The refusal of a sound whose samples would pass kMaxSoundSamples.
inline constexpr std::string_view kTooManySamples = "it holds more than 2^27 samples of all channels together";

/// Collects the samples of a sound as its decoder gives them. Its memory grows by doubling, and never past
/// kMaxSoundSamples samples, whatever the file says.
class CSampleSink
{
public:
    explicit CSampleSink(std::vector<std::int16_t>& samples) : m_samples(samples) {}

    /// Adds whole frames. False, with nothing added, when the sound would then hold more than kMaxSoundSamples.
    [[nodiscard]] bool Append(const std::int16_t* samples, std::size_t count);

private:
    std::vector<std::int16_t>& m_samples;
};

/// Why the audio library can't play a sound of this layout; empty when it can.
std::string FindLayoutProblem(long long channels, long long rate);

/// Why a decoder failed, in its own words.
std::string DecoderSays(std::string_view text);

/// What an Ogg file's pages say, read through once before libvorbisfile reads them.
struct SOggPages
{
    /// Why libvorbisfile must not read them; empty when it may.
    std::string problem;
    /// When the first link holds no Vorbis stream, the codec of its first stream of another known one.
    const char* otherCodec = nullptr;
};

/// libogg and libvorbisfile take time linear in a file, and memory bounded by a page and a packet, when its pages
/// follow each other to its end, each link starts few streams at once, and no packet is larger than a few MiB.
SOggPages CheckOggPages(std::string_view bytes);

/// Decode a RIFF file of the WAV form, a FLAC file through libsndfile and libFLAC, and an Ogg file through
/// libvorbisfile, filling sound. They return why they can't, and may then leave samples in sound for the caller to
/// drop. WAV holds only a header in front of its samples, which libsndfile's reader of WAV trusts too far: a list
/// chunk whose parts say they are longer than it keeps it in a loop for ever.
std::string DecodeWave(std::string_view bytes, SDecodedSound& sound);
std::string DecodeFlac(std::string_view bytes, SDecodedSound& sound);
std::string DecodeOggVorbis(std::string_view bytes, SDecodedSound& sound);

/// What libvorbis sets up for a stream's codebooks, in time and in memory, grows with both of these.
struct SCodebookCost
{
    /// Of all its codebooks.
    std::uint64_t entries = 0;
    /// Of the vectors of all its codebooks that have them: each one's dimensions times its entries.
    std::uint64_t values = 0;
};

/// Why libvorbis must not set up the codebooks of this setup header; empty when it may, or when the packet is no
/// setup header and libvorbis refuses it unread. The header's cost is added to that of the chain's links before it.
std::string CheckVorbisSetup(std::string_view packet, SCodebookCost& chain);
