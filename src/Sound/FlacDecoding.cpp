#include "Sound/SoundDecoders.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace
{
/// Frames decoded at a time, at most. The header chooses the size of this buffer, by its channels and length, and of
/// no other.
constexpr sf_count_t kPieceFrames = sf_count_t{1} << 16;

constexpr std::array kIntegerSamples = {SF_FORMAT_PCM_S8, SF_FORMAT_PCM_16, SF_FORMAT_PCM_24};

/// The bytes as libsndfile reads a file: seeks move freely at or after the start, as in a file, and reads past the
/// end give nothing.
struct SMemoryFile
{
    std::string_view bytes;
    sf_count_t position = 0;

    sf_count_t GetSize() const { return static_cast<sf_count_t>(bytes.size()); }
};

SMemoryFile& File(void* user)
{
    return *static_cast<SMemoryFile*>(user);
}

sf_count_t GetLength(void* user)
{
    return File(user).GetSize();
}

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    SMemoryFile& file = File(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.position : file.GetSize();
    if (offset < -base || offset > std::numeric_limits<sf_count_t>::max() - base)
    {
        return -1;
    }
    file.position = base + offset;
    return file.position;
}

sf_count_t Read(void* destination, sf_count_t count, void* user)
{
    SMemoryFile& file = File(user);
    const sf_count_t copied = std::clamp<sf_count_t>(file.GetSize() - file.position, 0, std::max<sf_count_t>(count, 0));
    if (copied == 0)
    {
        return 0;
    }
    std::memcpy(destination, file.bytes.data() + file.position, static_cast<std::size_t>(copied));
    file.position += copied;
    return copied;
}

sf_count_t Write(const void* /*source*/, sf_count_t /*count*/, void* /*user*/)
{
    return 0;
}

sf_count_t Tell(void* user)
{
    return File(user).position;
}

/// libsndfile's name of a container or sample form.
std::string NameOf(int format)
{
    SF_FORMAT_INFO info{};
    info.format = format;
    const bool known = sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof(info)) == 0 && info.name;
    return known ? info.name : "unknown";
}

std::string FindFormProblem(int format)
{
    const int container = format & SF_FORMAT_TYPEMASK;
    const int samples = format & SF_FORMAT_SUBMASK;
    if (container != SF_FORMAT_FLAC)
    {
        return "its form is " + NameOf(container) + ", and only WAV, Ogg Vorbis and FLAC are read";
    }
    if (std::ranges::find(kIntegerSamples, samples) == kIntegerSamples.end())
    {
        return "its samples are " + NameOf(samples) + ", and only 8, 16 and 24 bits are read";
    }
    return {};
}

struct SCloseFile
{
    void operator()(SNDFILE* file) const { sf_close(file); }
};
} // namespace

std::string DecodeFlac(std::string_view bytes, SDecodedSound& sound)
{
    SMemoryFile memory{bytes};
    SF_VIRTUAL_IO io{GetLength, Seek, Read, Write, Tell};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SCloseFile> file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!file)
    {
        return DecoderSays(sf_strerror(nullptr));
    }
    if (std::string problem = FindFormProblem(info.format); !problem.empty())
    {
        return problem;
    }
    if (std::string problem = FindLayoutProblem(info.channels, info.samplerate); !problem.empty())
    {
        return problem;
    }
    // The length that the header gives bounds what libsndfile reads, so a file that says it holds too much is refused
    // before any of it is decoded. One that doesn't say is bounded as it is decoded.
    const auto channels = static_cast<sf_count_t>(info.channels);
    if (info.frames != SF_COUNT_MAX && info.frames > static_cast<sf_count_t>(kMaxSoundSamples) / channels)
    {
        return "its header says that " + std::string(kTooManySamples);
    }
    // A short sound needs no more than its length; libsndfile reads no further.
    const sf_count_t pieceFrames = std::clamp<sf_count_t>(info.frames, 1, kPieceFrames);
    const auto piece = std::make_unique_for_overwrite<std::int16_t[]>(static_cast<std::size_t>(pieceFrames * channels));
    CSampleSink sink(sound.samples);
    // libsndfile sets its error on the read that meets a damaged frame, and clears it on the next.
    for (;;)
    {
        const sf_count_t frames = sf_readf_short(file.get(), piece.get(), pieceFrames);
        if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        {
            return DecoderSays(sf_strerror(file.get()));
        }
        if (frames <= 0)
        {
            break;
        }
        if (!sink.Append(piece.get(), static_cast<std::size_t>(frames * channels)))
        {
            return std::string(kTooManySamples);
        }
    }
    sound.channels = static_cast<unsigned>(info.channels);
    sound.rate = static_cast<unsigned>(info.samplerate);
    return {};
}
