#include "Sound/SoundDecoders.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace
{
constexpr int kSampleBytes = 2;
constexpr int kHostIsBigEndian = std::endian::native == std::endian::big ? 1 : 0;
constexpr int kSigned = 1;

/// ov_read gives at most one packet a call: up to 4096 frames, here of at most 8 channels.
constexpr std::size_t kPieceSamples = std::size_t{4096} * 8;

/// For each place of a frame in the audio library's order, the place of its channel in Vorbis's. Vorbis orders 3
/// channels L C R; 4 FL FR RL RR; 5 FL C FR RL RR; 6 FL C FR RL RR LFE; 7 FL C FR SL SR RC LFE; 8 FL C FR SL SR RL RR
/// LFE. OpenAL, as WAV and FLAC, plays FL FR C LFE, then the rear channels and the side ones. It has no format of 3
/// or 5 channels, which are refused; their rows give the order that it would take.
constexpr std::array<std::array<std::uint8_t, 8>, 9> kPlayOrders = {{
    {},
    {0},
    {0, 1},
    {0, 2, 1},
    {0, 1, 2, 3},
    {0, 2, 1, 3, 4},
    {0, 2, 1, 5, 3, 4},
    {0, 2, 1, 6, 5, 3, 4},
    {0, 2, 1, 7, 5, 6, 3, 4},
}};

/// The frames of samples from Vorbis's order of their channels to the audio library's.
void ToPlayOrder(std::int16_t* samples, std::size_t count, std::size_t channels)
{
    // Mono and stereo are in the same order in both.
    if (channels < 3)
    {
        return;
    }
    const std::array<std::uint8_t, 8>& order = kPlayOrders[channels];
    std::array<std::int16_t, 8> frame{};
    for (std::int16_t* at = samples; at < samples + count; at += channels)
    {
        std::copy_n(at, channels, frame.begin());
        for (std::size_t channel = 0; channel < channels; ++channel)
        {
            at[channel] = frame[order[channel]];
        }
    }
}

struct SError
{
    long code;
    const char* text;
};

constexpr std::array kErrors = {
    SError{OV_EREAD, "a read failed"},
    SError{OV_EFAULT, "its state is corrupt"},
    SError{OV_EIMPL, "it uses a feature that is not implemented"},
    SError{OV_EINVAL, "it was handed an invalid argument"},
    SError{OV_ENOTVORBIS, "it holds no Vorbis stream"},
    SError{OV_EBADHEADER, "its Vorbis headers are damaged"},
    SError{OV_EVERSION, "its Vorbis version is unknown"},
    SError{OV_ENOTAUDIO, "a packet holds no audio"},
    SError{OV_EBADPACKET, "a packet is damaged"},
    SError{OV_EBADLINK, "a link of its chain is damaged"},
};

std::string ErrorText(long code)
{
    const auto* error = std::ranges::find(kErrors, code, &SError::code);
    return DecoderSays(error != kErrors.end() ? error->text : "error " + std::to_string(code));
}

/// The bytes as libvorbisfile reads a stream that it can't seek in: from the start to the end, once.
struct SMemoryStream
{
    std::string_view bytes;
    std::size_t position = 0;
};

/// As std::fread: whole items of size bytes.
std::size_t ReadItems(void* destination, std::size_t size, std::size_t count, void* user)
{
    SMemoryStream& stream = *static_cast<SMemoryStream*>(user);
    const std::size_t items = size == 0 ? 0 : std::min(count, (stream.bytes.size() - stream.position) / size);
    if (items > 0)
    {
        std::memcpy(destination, stream.bytes.data() + stream.position, items * size);
        stream.position += items * size;
    }
    return items;
}

struct SCloseVorbis
{
    void operator()(OggVorbis_File* file) const { ov_clear(file); }
};

struct SLayout
{
    long long channels = 0;
    long long rate = 0;
};

/// Of the link that ov_read last gave samples of, in a chain read as a stream.
std::string FindLinkProblem(OggVorbis_File& file, const SLayout& first)
{
    const vorbis_info* link = ov_info(&file, -1);
    if (!link)
    {
        return ErrorText(OV_EFAULT);
    }
    if (link->channels == first.channels && link->rate == first.rate)
    {
        return {};
    }
    return "its links differ: the first has " + std::to_string(first.channels) + " channels at " +
           std::to_string(first.rate) + " Hz, a later one " + std::to_string(link->channels) + " at " +
           std::to_string(link->rate) + " Hz";
}
} // namespace

std::string DecodeOggVorbis(std::string_view bytes, SDecodedSound& sound)
{
    const SOggPages pages = CheckOggPages(bytes);
    if (!pages.problem.empty())
    {
        return pages.problem;
    }
    if (pages.otherCodec)
    {
        return std::string("its form is Ogg ") + pages.otherCodec + ", and only Ogg Vorbis is read";
    }
    SMemoryStream stream{bytes};
    OggVorbis_File vorbis;
    // Without a seek function libvorbisfile reads a chain once, from its start to its end, and tells each link's
    // layout as it comes to it. Seeking, it would first look for every link, and trust their sample positions.
    const ov_callbacks callbacks{ReadItems, nullptr, nullptr, nullptr};
    if (const int error = ov_open_callbacks(&stream, &vorbis, nullptr, 0, callbacks); error != 0)
    {
        // A failed open has already cleared the file.
        return ErrorText(error);
    }
    const std::unique_ptr<OggVorbis_File, SCloseVorbis> file(&vorbis);
    const vorbis_info* info = ov_info(file.get(), -1);
    if (!info)
    {
        return ErrorText(OV_EFAULT);
    }
    const SLayout first{info->channels, info->rate};
    if (std::string problem = FindLayoutProblem(first.channels, first.rate); !problem.empty())
    {
        return problem;
    }
    const auto piece = std::make_unique_for_overwrite<std::int16_t[]>(kPieceSamples);
    constexpr auto kPieceBytes = static_cast<int>(kPieceSamples * sizeof(std::int16_t));
    CSampleSink sink(sound.samples);
    int current = -1;
    for (int link = 0;;)
    {
        const long read = ov_read(file.get(), reinterpret_cast<char*>(piece.get()), kPieceBytes, kHostIsBigEndian,
                                  kSampleBytes, kSigned, &link);
        if (read == 0)
        {
            break;
        }
        // A hole is a gap in the samples, such as the end of a link; the decoder goes on after it.
        if (read == OV_HOLE)
        {
            continue;
        }
        if (read < 0)
        {
            return ErrorText(read);
        }
        if (link != current)
        {
            if (std::string problem = FindLinkProblem(*file, first); !problem.empty())
            {
                return problem;
            }
            current = link;
        }
        const auto samples = static_cast<std::size_t>(read / kSampleBytes);
        ToPlayOrder(piece.get(), samples, static_cast<std::size_t>(first.channels));
        if (!sink.Append(piece.get(), samples))
        {
            return std::string(kTooManySamples);
        }
    }
    sound.channels = static_cast<unsigned>(first.channels);
    sound.rate = static_cast<unsigned>(first.rate);
    return {};
}
