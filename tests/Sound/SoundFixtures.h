#pragma once

#include "support/ByteWriting.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Sound files made in memory, by hand or by the formats' own encoders.

struct SWaveFormat
{
    std::uint64_t tag = 1;
    std::uint64_t channels = 1;
    std::uint64_t rate = 8000;
    std::uint64_t bits = 16;
    std::uint64_t align = 2;
};

/// A RIFF chunk, with the pad byte that follows an odd body.
Bytes Chunk(const char* id, const Bytes& body, std::uint64_t size);
Bytes Chunk(const char* id, const Bytes& body);
Bytes Format(const SWaveFormat& format);
/// A RIFF file of these chunks.
Bytes Wave(const Bytes& chunks);

/// Written by libsndfile, in a format as sf_open takes it, from samples of full 32-bit scale.
Bytes WriteWithSndFile(int format, int channels, int rate, const std::vector<std::int32_t>& samples);

/// The samples that EncodeVorbis encodes: a different tone on each channel, at half of full scale.
std::int16_t ToneSample(long frame, int channel);

/// An Ogg Vorbis stream of ToneSample on the channels whose bits are set in `sounding` (in the codec's order) and
/// silence on the others, with this serial number. Chained, such streams make one file.
Bytes EncodeVorbis(int channels, long rate, long frames, int serial, unsigned sounding = ~0U);

/// An Ogg Vorbis stream of silence made of a short one and then its last audio packet `repeats` times: at 44.1 kHz
/// each repeat is 1024 frames, of a few bytes for all its channels. The stream has no end page.
Bytes RepeatedSilentVorbis(int channels, long rate, long repeats);

/// One Ogg page that holds one whole packet.
Bytes OggPage(int serial, const Bytes& packet, bool first, bool last);

/// The file with the sample position of its last page set to granule.
Bytes WithLastGranule(Bytes ogg, std::int64_t granule);

/// A FLAC file whose frames hold 65,535 samples of one value on each channel, 16 bits at 8 kHz. Its stream
/// information says that it holds `claimed` samples of each channel: 0 leaves that unsaid.
Bytes ConstantFlac(int channels, unsigned frames, std::uint64_t claimed);

/// The FLAC file with a second stream information block after the first, which says that it holds `frames` frames of
/// `channels` channels.
Bytes WithSecondStreamInfo(const Bytes& flac, std::uint64_t channels, std::uint64_t frames);

/// A codebook of a Vorbis setup header, all of whose entries are used.
struct SCodebook
{
    std::uint64_t dimensions = 1;
    std::uint64_t entries = 1;
    /// Whether it has a lookup of vectors.
    bool lookup = false;
};

/// A Vorbis setup header of these codebooks, which libvorbis takes when they are few enough to be set up. The first
/// codebook must have at least one dimension.
Bytes VorbisSetup(const std::vector<SCodebook>& books);

/// An Ogg Vorbis stream of mono 8 kHz made by hand, whose setup header holds these codebooks: `packets` audio packets
/// of silence, each but the first 128 frames.
Bytes HandMadeVorbis(const std::vector<SCodebook>& books, int packets, int serial);
