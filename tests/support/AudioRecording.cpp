/*
 * Records what OpenAL plays and measures how loud it is. The constructor writes a configuration
 * that selects the wave driver and points the environment at it, for this process and those it
 * starts. Listen then reads the growing file again and again until the wanted stretch is there.
 * The rate, channel count and sample type in the configuration must match what ReadFrames and the
 * conversions to seconds assume.
 */
#include "support/AudioRecording.h"

#include "support/Process.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

namespace
{
constexpr int kRate = 44100;
constexpr int kChannels = 2;

/// The mixer runs this far ahead of what it has written.
constexpr double kLatency = 0.1;

/// Little-endian, as the machine is.
template <class T>
std::string Bytes(T value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

/// The stereo frames after the header, as far as they are written. The driver fills in the sizes only at the end.
std::vector<std::array<std::int16_t, kChannels>> ReadFrames(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const std::size_t data = bytes.find("data");
    std::vector<std::array<std::int16_t, kChannels>> frames;
    if (data != std::string::npos)
    {
        // Skips the four letters of the tag and the four-byte size after it.
        const std::size_t start = data + 8;
        // The division drops a frame that is half written: 10 bytes make two frames of 4 bytes,
        // and the rest waits for the next read.
        frames.resize((bytes.size() - start) / sizeof(frames[0]));
        std::memcpy(frames.data(), bytes.data() + start, frames.size() * sizeof(frames[0]));
    }
    return frames;
}
} // namespace

CAudioRecording::CAudioRecording(const std::filesystem::path& folder) : m_file(folder / "mix.wav")
{
    const std::filesystem::path config = folder / "alsoft.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // environment names it.
    std::ofstream(config) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = " << kRate
                          << "\nhrtf = false\n[wave]\nfile = " << m_file.string() << '\n';
    // The test programs choose OpenAL's silent driver, and that would win over the file.
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_CONF", config.c_str(), 1);
}

void CAudioRecording::WriteTone(const std::filesystem::path& file)
{
    // One second of 16-bit mono: 44100 samples of 2 bytes, 88200 bytes.
    constexpr std::uint32_t kBytes = kRate * 2;
    // The 36 counts the header after the RIFF size field: 4 bytes for WAVE, 24 for the format
    // chunk and 8 for the data chunk's tag and size.
    std::string wave = "RIFF" + Bytes<std::uint32_t>(36 + kBytes) + "WAVEfmt " + Bytes<std::uint32_t>(16) +
                       Bytes<std::uint16_t>(1) + Bytes<std::uint16_t>(1) + Bytes<std::uint32_t>(kRate) +
                       Bytes<std::uint32_t>(kBytes) + Bytes<std::uint16_t>(2) + Bytes<std::uint16_t>(16) + "data" +
                       Bytes<std::uint32_t>(kBytes);
    for (int i = 0; i < kRate; ++i)
    {
        wave += Bytes(static_cast<std::int16_t>(16000 * std::sin(2 * std::numbers::pi * 440 * i / kRate)));
    }
    std::ofstream(file, std::ios::binary) << wave;
}

double CAudioRecording::GetSeconds() const
{
    return static_cast<double>(ReadFrames(m_file).size()) / kRate;
}

CAudioRecording::SLoudness CAudioRecording::Listen(double seconds) const
{
    // Skips what the mixer has already prepared. With 2 seconds in the file, listening starts at
    // about 2.1 seconds, near frame 92610, and 0.1 seconds more ends it near 97020.
    const auto from = static_cast<std::size_t>((GetSeconds() + kLatency) * kRate);
    const auto to = from + static_cast<std::size_t>(seconds * kRate);
    std::vector<std::array<std::int16_t, kChannels>> frames;
    // The condition also stores the frames, so the last reading remains for the sum below, even
    // after a timeout.
    EXPECT_TRUE(WaitUntil([&] { return (frames = ReadFrames(m_file)).size() >= to; })) << "the mix stopped";

    SLoudness loudness;
    // After a timeout the file may be shorter than `to`, hence the smaller bound.
    for (std::size_t i = from; i < std::min(to, frames.size()); ++i)
    {
        // Dividing by 32768 brings samples into -1 to 1. A sine with a peak of 16000 peaks at
        // 0.488 and yields a root mean square of about 0.345.
        loudness.left += std::pow(frames[i][0] / 32768.0, 2);
        loudness.right += std::pow(frames[i][1] / 32768.0, 2);
    }
    const auto count = static_cast<double>(to - from);
    return {std::sqrt(loudness.left / count), std::sqrt(loudness.right / count)};
}
