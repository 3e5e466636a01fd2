#include "support/AudioRecording.h"
#include "support/EngineTest.h"
#include "support/Process.h"

#include <Tarvel/Sound/SoundManager.h>

#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/System/Err.hpp>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <sstream>

namespace
{
using Bytes = std::string;

void Put(Bytes& bytes, std::size_t offset, std::uint64_t value, std::size_t width, bool bigEndian = false)
{
    for (std::size_t i = 0; i < width; ++i)
    {
        bytes[offset + (bigEndian ? width - 1 - i : i)] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

Bytes Le(std::uint64_t value, std::size_t width)
{
    Bytes bytes(width, '\0');
    Put(bytes, 0, value, width);
    return bytes;
}

struct SFormat
{
    std::uint64_t tag = 1;
    std::uint64_t channels = 1;
    std::uint64_t rate = 8000;
    std::uint64_t bits = 16;
    std::uint64_t align = 2;
};

Bytes Chunk(const char* id, const Bytes& body, std::uint64_t size)
{
    return id + Le(size, 4) + body;
}

Bytes Chunk(const char* id, const Bytes& body)
{
    return Chunk(id, body, body.size());
}

Bytes Format(const SFormat& format)
{
    return Chunk("fmt ", Le(format.tag, 2) + Le(format.channels, 2) + Le(format.rate, 4) +
                             Le(format.rate * format.align, 4) + Le(format.align, 2) + Le(format.bits, 2));
}

Bytes Wave(const Bytes& chunks)
{
    return "RIFF" + Le(4 + chunks.size(), 4) + "WAVE" + chunks;
}

const Bytes kSamples = Chunk("data", Bytes(16, '\x10'));

/// The Ogg page checksum: CRC-32 with the polynomial 0x04C11DB7, not reflected, starting at 0.
std::uint32_t OggChecksum(std::string_view page)
{
    std::uint32_t crc = 0;
    for (const char byte : page)
    {
        crc ^= static_cast<std::uint32_t>(static_cast<std::uint8_t>(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
        {
            crc = (crc & 0x80000000U) != 0 ? crc << 1 ^ 0x04C11DB7U : crc << 1;
        }
    }
    return crc;
}

/// Sets the sample position of the file's last page.
Bytes WithLastGranule(Bytes ogg, std::int64_t granule)
{
    const std::size_t page = ogg.rfind("OggS");
    Put(ogg, page + 6, static_cast<std::uint64_t>(granule), 8);
    Put(ogg, page + 22, 0, 4);
    Put(ogg, page + 22, OggChecksum(std::string_view(ogg).substr(page)), 4);
    return ogg;
}

/// Rewrites the 8 bytes of a FLAC stream information block that hold rate, channels, sample size and length.
Bytes WithStreamInfo(Bytes flac, std::uint64_t rate, std::uint64_t channels, std::uint64_t bits, std::uint64_t frames)
{
    Put(flac, 18, rate << 44 | (channels - 1) << 41 | (bits - 1) << 36 | frames, 8, true);
    return flac;
}

class SoundFileTest : public CEngineTest
{
protected:
    SoundFileTest()
    {
        CAudioRecording::WriteTone(m_sandbox.GetPath("tone.wav"));
        for (const char* name : {"tone.ogg", "tone.flac"})
        {
            std::vector<std::int16_t> samples(8000);
            for (std::size_t i = 0; i < samples.size(); ++i)
            {
                samples[i] = static_cast<std::int16_t>(i % 64 * 256);
            }
            sf::OutputSoundFile file;
            EXPECT_TRUE(file.openFromFile(m_sandbox.GetPath(name).string(), 8000, 1));
            file.write(samples.data(), samples.size());
        }
    }

    Bytes Read(const char* name) const { return m_sandbox.Read(name); }

    /// Makes each sound twice in a copy of this process, which must report each file once and ask SFML to decode
    /// none of them. Returns how it ended: 0, or the signal that ended it; -1 when it still ran after a hang's time.
    int MakeSoundsInChild(const std::vector<std::pair<std::string, std::string>>& sounds)
    {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0)
        {
            std::stringstream library;
            sf::err().rdbuf(library.rdbuf());
            ISoundManager::InitSingleton();
            for (const auto& [name, report] : sounds)
            {
                for (int time = 0; time < 2; ++time)
                {
                    EXPECT_NE(ISoundManager::GetInstance()->CreateSound(name.c_str()), nullptr);
                }
                ExpectReports({report});
            }
            EXPECT_EQ(library.str(), "") << "what SFML reported";
            std::fflush(stdout);
            _exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
        }
        int status = 0;
        const bool ended = WaitUntil([&] { return waitpid(child, &status, WNOHANG) == child || OpensPipe(); });
        if (!ended || m_pipeOpened)
        {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE, EXIT_SUCCESS);
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    bool OpensPipe()
    {
        m_pipeOpened = m_pipeOpened || IsPipeOpenForReading(m_sandbox.GetPath("sounds/pipe"));
        return m_pipeOpened;
    }

    bool m_pipeOpened = false;
};
} // namespace

TEST_F(SoundFileTest, ReadsWaveOggAndFlacFilesThatEncodersWrite)
{
    for (const char* name : {"tone.wav", "tone.ogg", "tone.flac"})
    {
        m_sandbox.Write(std::string("sounds/") + name, Read(name));
    }
    const CAudioRecording recording(m_sandbox.GetRoot());
    ISoundManager::InitSingleton();
    for (const char* name : {"sounds/tone.wav", "sounds/tone.ogg", "sounds/tone.flac"})
    {
        const std::unique_ptr<ISound> sound = ISoundManager::GetInstance()->CreateSound(name);
        sound->SetRelativeToListener(true);
        sound->Play(true);
        EXPECT_GT(recording.Listen().left, 0.01) << name;
    }
}

TEST_F(SoundFileTest, WhatSfmlCannotReadSafelyIsASilentSoundReportedOncePerFile)
{
    const Bytes ogg = Read("tone.ogg");
    const Bytes flac = Read("tone.flac");
    const Bytes wave = Read("tone.wav");
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"empty.wav", ""},
        {"text.wav", "not a sound"},
        {"no_format.wav", Wave(Chunk("data", ""))},
        {"samples_first.wav", Wave(kSamples + Format({}))},
        {"no_bits.wav", Wave(Format({.bits = 0, .align = 0}) + kSamples)},
        {"four_bits.wav", Wave(Format({.bits = 4, .align = 1}) + kSamples)},
        {"no_channels.wav", Wave(Format({.channels = 0, .align = 0}) + kSamples)},
        {"no_rate.wav", Wave(Format({.rate = 0}) + kSamples)},
        {"bad_alignment.wav", Wave(Format({.align = 0}) + kSamples)},
        {"float.wav", Wave(Format({.tag = 3, .bits = 32, .align = 4}) + kSamples)},
        {"cut.wav", Wave(Format({}) + Chunk("data", Bytes(16, '\0'), 0xFFFFFFF0))},
        {"odd_chunk.wav", Wave(Chunk("LIST", "x") + Format({}) + kSamples)},
        {"no_samples.wav", Wave(Format({}) + Chunk("data", ""))},
        {"ogg_inside.wav", Wave(Format({}) + Chunk("junk", ogg) + kSamples)},
        {"long.ogg", WithLastGranule(ogg, std::int64_t{1} << 40)},
        {"negative.ogg", WithLastGranule(ogg, -5)},
        {"cut.ogg", ogg.substr(0, ogg.size() - 10)},
        {"no_vorbis.ogg", "OggS" + Bytes(60, '\0')},
        {"long.flac", WithStreamInfo(flac, 8000, 8, 16, (std::uint64_t{1} << 36) - 1)},
        {"no_length.flac", WithStreamInfo(flac, 8000, 1, 16, 0)},
        {"no_rate.flac", WithStreamInfo(flac, 0, 1, 16, 8000)},
        {"twelve_bits.flac", WithStreamInfo(flac, 8000, 1, 12, 8000)},
        {"no_information.flac", "fLaC" + flac.substr(42)},
    };
    std::vector<std::pair<std::string, std::string>> sounds;
    for (const auto& [name, content] : files)
    {
        m_sandbox.Write("sounds/" + name, content);
        sounds.emplace_back("sounds/" + name,
                            "Could not read the sound " + m_sandbox.GetPath("sounds/" + name).string());
    }
    EXPECT_EQ(MakeSoundsInChild(sounds), 0);
    EXPECT_FALSE(wave.empty());
}

TEST_F(SoundFileTest, AFolderAPipeOrAMissingFileIsReportedWithoutBeingOpened)
{
    std::filesystem::create_directories(m_sandbox.GetPath("sounds"));
    ASSERT_EQ(mkfifo(m_sandbox.GetPath("sounds/pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", m_sandbox.GetPath("sounds/zero"));
    const std::string folder = m_sandbox.GetPath("sounds").string() + "/";
    EXPECT_EQ(MakeSoundsInChild({
                  {"sounds/", "Could not read the sound " + folder + ": it is a folder"},
                  {"sounds/pipe", "Could not read the sound " + folder + "pipe: it is no regular file"},
                  {"sounds/none.wav", "Could not read the sound " + folder + "none.wav: No such file"},
                  {"sounds/zero", "Could not read the sound " + folder + "zero: it is no regular file"},
              }),
              0);
    EXPECT_FALSE(m_pipeOpened) << "the pipe was opened";
}
