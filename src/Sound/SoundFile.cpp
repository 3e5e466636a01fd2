#include <Tarvel/Sound/SoundFile.h>

#include <Tarvel/Assert.h>

#include "Platform/System.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <new>

namespace
{
/// The widest sample that a file may hold, in bytes: a WAV's of 32 bits.
constexpr std::size_t kWidestSampleBytes = 4;
/// What a file may hold besides its samples: headers, tags, cue points, a picture.
constexpr std::size_t kHeaderAllowance = std::size_t{16} << 20;
constexpr std::size_t kMaxSoundFileSize = kMaxSoundSamples * kWidestSampleBytes + kHeaderAllowance;

/// The samples, or why there are none.
std::string ReadSound(const std::string& nativePath, SDecodedSound& sound)
{
    std::string bytes;
    if (const std::error_code error = Platform::ReadRegularFile(nativePath, kMaxSoundFileSize, bytes))
    {
        return error.message();
    }
    return DecodeSound(bytes, sound);
}

/// Hands the samples to the audio library, whose copy of them may not find the memory. A buffer that it refuses is
/// left empty.
std::string Load(sf::SoundBuffer& buffer, const SDecodedSound& sound)
{
    try
    {
        if (buffer.loadFromSamples(sound.samples.data(), sound.samples.size(), sound.channels, sound.rate))
        {
            return {};
        }
    }
    catch (const std::bad_alloc&)
    {
    }
    buffer = sf::SoundBuffer();
    return "the audio library could not take its samples";
}
} // namespace

// SFML is handed only samples: its readers size their buffers from what a header says, and trust the rest.
void LoadSoundFile(sf::SoundBuffer& buffer, const std::string& nativePath)
{
    SDecodedSound sound;
    std::string problem = ReadSound(nativePath, sound);
    if (problem.empty())
    {
        problem = Load(buffer, sound);
    }
    if (!problem.empty())
    {
        TARVEL_FAIL("Could not read the sound %s: %s", nativePath.c_str(), problem.c_str());
    }
}
