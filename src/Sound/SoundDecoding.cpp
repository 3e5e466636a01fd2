/*
 * Turns the bytes of a sound file into 16-bit samples, or into a text that says why it can't.
 * DecodeSound empties the result, then Decode picks a reader by the bytes that start the file. The
 * Ogg Vorbis reader asks FindLayoutProblem before it decodes, then adds its samples through
 * CSampleSink, which holds the size limit. An empty text means success, and after any other text
 * DecodeSound drops what the reader left.
 */
#include "Sound/SoundDecoders.h"

#include "Core/ByteReader.h"

#include <algorithm>
#include <array>
#include <new>

namespace
{
constexpr long long kMaxSampleRate = 384000;

/// The channel counts that OpenAL has a 16-bit format for.
constexpr std::array<long long, 6> kPlayableChannels = {1, 2, 4, 6, 7, 8};

/// The least room that the samples take once they take any, so that short sounds grow in few steps.
constexpr std::size_t kFirstCapacity = std::size_t{1} << 16;

enum class EDecoder
{
    Wave,
    Flac,
    Vorbis,
    None
};

/// A form is told by the bytes that start it, and sometimes by four more at kSecondPart.
struct SForm
{
    std::string_view start;
    std::string_view second;
    EDecoder decoder;
    const char* name;
};

constexpr std::size_t kSecondPart = 8;

constexpr std::array kForms = {
    SForm{"RIFF", "WAVE", EDecoder::Wave, "WAV"},
    SForm{"fLaC", "", EDecoder::Flac, "FLAC"},
    SForm{"OggS", "", EDecoder::Vorbis, "Ogg"},
    SForm{"RIFX", "WAVE", EDecoder::None, "big-endian WAV"},
    SForm{"RF64", "WAVE", EDecoder::None, "RF64"},
    SForm{"riff", "", EDecoder::None, "Sony Wave64"},
    SForm{"FORM", "AIFF", EDecoder::None, "AIFF"},
    SForm{"FORM", "AIFC", EDecoder::None, "AIFF-C"},
    SForm{".snd", "", EDecoder::None, "Sun AU"},
    SForm{"caff", "", EDecoder::None, "Core Audio"},
    SForm{"ID3", "", EDecoder::None, "MP3 or ID3-tagged"},
    SForm{"\xFF\xFB", "", EDecoder::None, "MP3"},
    SForm{"\x1A\x45\xDF\xA3", "", EDecoder::None, "Matroska or WebM"},
    SForm{"MThd", "", EDecoder::None, "MIDI"},
};

std::string Decode(std::string_view bytes, SDecodedSound& sound)
{
    if (bytes.empty())
    {
        return "it is empty";
    }
    const CByteReader file(bytes);
    // The first match wins. RIFF or FORM alone settles nothing: the second part tells WAVE from
    // other RIFF files, and AIFF from AIFC.
    const auto* form = std::ranges::find_if(kForms, [&](const SForm& candidate) {
        return file.HasAt(0, candidate.start) && file.HasAt(kSecondPart, candidate.second);
    });
    if (form == kForms.end())
    {
        return "it is no WAV, Ogg Vorbis or FLAC file";
    }
    switch (form->decoder)
    {
    case EDecoder::Wave:
        return DecodeWave(bytes, sound);
    case EDecoder::Flac:
        return DecodeFlac(bytes, sound);
    case EDecoder::Vorbis:
        return DecodeOggVorbis(bytes, sound);
    case EDecoder::None:
        break;
    }
    // Only forms with no decoder come here, so the refusal can name them.
    return std::string("its form is ") + form->name + ", and only WAV, Ogg Vorbis and FLAC are read";
}
} // namespace

bool CSampleSink::Append(const std::int16_t* samples, std::size_t count)
{
    // The samples never pass the limit, so this subtraction can't wrap, while adding count to the
    // size first could overflow.
    if (count > kMaxSoundSamples - m_samples.size())
    {
        return false;
    }
    if (count > m_samples.capacity() - m_samples.size())
    {
        // With 65536 samples in a full buffer, 8 more raise the capacity to 131072. Capping at the
        // limit still leaves room, since the test above has shown that the new total fits it.
        const std::size_t doubled = std::max({kFirstCapacity, 2 * m_samples.capacity(), m_samples.size() + count});
        m_samples.reserve(std::min<std::size_t>(doubled, kMaxSoundSamples));
    }
    m_samples.insert(m_samples.end(), samples, samples + count);
    return true;
}

std::string FindLayoutProblem(long long channels, long long rate)
{
    // DecodeOggVorbis indexes its table of channel orders by this count, and that table ends at 8:
    // a higher count here needs a new row there.
    if (std::ranges::find(kPlayableChannels, channels) == kPlayableChannels.end())
    {
        return "it has " + std::to_string(channels) + " channels, and only 1, 2, 4, 6, 7 or 8 can be played";
    }
    if (rate < 1 || rate > kMaxSampleRate)
    {
        return "its sample rate of " + std::to_string(rate) + " Hz is not from 1 Hz to 384 kHz";
    }
    return {};
}

std::string DecoderSays(std::string_view text)
{
    return "its decoder says: " + std::string(text);
}

std::string DecodeSound(std::string_view bytes, SDecodedSound& sound)
{
    sound = {};
    std::string problem;
    try
    {
        problem = Decode(bytes, sound);
    }
    catch (const std::bad_alloc&)
    {
        problem = "there is no memory for its samples";
    }
    // A reader may succeed without giving a sample, as DecodeOggVorbis does when ov_read ends at
    // once.
    if (problem.empty() && sound.samples.empty())
    {
        problem = "it holds no samples";
    }
    if (!problem.empty())
    {
        sound = {};
    }
    return problem;
}
