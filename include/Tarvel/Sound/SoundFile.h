#pragma once

#include <Tarvel/Export.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sf
{
class SoundBuffer;
}

/// The most samples of all channels together that a sound may decode to: 256 MiB of 16-bit samples, about 25 minutes
/// of stereo at 44.1 kHz.
constexpr std::uint64_t kMaxSoundSamples = std::uint64_t{1} << 27;

/// Samples as the audio library plays them: 16 bits each, the channels of a frame side by side.
struct SDecodedSound
{
    std::vector<std::int16_t> samples;
    unsigned channels = 0;
    unsigned rate = 0;
};

/// Decodes a WAV of integer PCM, an Ogg Vorbis or a FLAC file, whole, from memory. What it holds is never sized from
/// what its header says alone: a WAV's samples by those that the file holds, the others piece by piece as they are
/// decoded, and decoding stops with a refusal as soon as it passes kMaxSoundSamples.
/// Returns why the bytes are not such a sound (the form they are in, a layout the audio library can't play, the fault
/// that the decoder met, in its own words, or that there is no memory for the samples); then sound is empty and holds
/// no memory. Returns an empty text when sound holds at least one frame of 1, 2, 4, 6, 7 or 8 channels at 1 Hz to 384
/// kHz.
TARVEL_API std::string DecodeSound(std::string_view bytes, SDecodedSound& sound);

/// Decodes a regular file with DecodeSound into the buffer, as the sound manager reads its sounds. A file that can't
/// be read, or whose memory can't be had, is reported once, with its path and the reason, and leaves the buffer as it
/// was, or empty when the audio library refused its samples; no memory is kept for it. The buffer needs the audio
/// device, as every SFML buffer does.
TARVEL_API void LoadSoundFile(sf::SoundBuffer& buffer, const std::string& nativePath);
