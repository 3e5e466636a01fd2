#include "Sound/SoundFixtures.h"
#include "support/AudioRecording.h"
#include "support/EngineTest.h"
#include "support/Process.h"
#include "support/ProcessHeap.h"

#include <Tarvel/Sound/SoundFile.h>
#include <Tarvel/Sound/SoundManager.h>

#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>

#include <malloc.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <sstream>

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's own count of the heap, which leaves out what it holds back from reuse. GCC ships no header for it.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace
{
/// What a failed load may leave behind: the empty buffer and its place in the cache.
constexpr std::size_t kKeptBytes = std::size_t{1} << 20;

/// Taken from the heap and not given back, in bytes.
std::size_t HeapInUse()
{
#ifdef __SANITIZE_ADDRESS__
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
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

    /// Makes each sound twice in a copy of this process, which must report each file once, leave SFML nothing to say,
    /// and keep no memory for it. Returns how it ended: 0, or the signal that ended it; -1 when it still ran after a
    /// hang's time.
    int MakeSoundsInChild(const std::vector<std::pair<std::string, std::string>>& sounds)
    {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0)
        {
            std::stringstream library;
            sf::err().rdbuf(library.rdbuf());
            ISoundManager::InitSingleton();
            // The first sound opens the audio device.
            EXPECT_NE(ISoundManager::GetInstance()->CreateSound("tone.wav"), nullptr);
            for (const auto& [name, report] : sounds)
            {
                const std::size_t before = HeapInUse();
                for (int time = 0; time < 2; ++time)
                {
                    EXPECT_NE(ISoundManager::GetInstance()->CreateSound(name.c_str()), nullptr);
                }
                EXPECT_LT(HeapInUse(), before + kKeptBytes) << name;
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

TEST_F(SoundFileTest, PlaysTheCentreOfSurroundVorbisFromTheCentre)
{
    constexpr unsigned kCentreInVorbis = 1U << 1;
    for (const int channels : {6, 8})
    {
        m_sandbox.Write("sounds/centre" + std::to_string(channels) + ".ogg",
                        EncodeVorbis(channels, 44100, 44100, 1, kCentreInVorbis));
    }
    const CAudioRecording recording(m_sandbox.GetRoot());
    ISoundManager::InitSingleton();
    for (const char* name : {"sounds/centre6.ogg", "sounds/centre8.ogg"})
    {
        const std::unique_ptr<ISound> sound = ISoundManager::GetInstance()->CreateSound(name);
        sound->SetRelativeToListener(true);
        sound->Play(true);
        const CAudioRecording::SLoudness heard = recording.Listen();
        EXPECT_GT(heard.left, 0.01) << name;
        EXPECT_NEAR(heard.left, heard.right, 0.1 * heard.left) << name;
        sound->Stop();
    }
}

TEST_F(SoundFileTest, WhatCantBeReadIsASilentSoundReportedOnceThatKeepsNoMemory)
{
    const Bytes flac = Read("tone.flac");
    // A chain whose mono link says that it ends at 2^27 - 8000 samples: counted with the 8 channels of the first link,
    // that was 2 GiB. It takes more than one page for its start to be found from its first page.
    const Bytes octet = EncodeVorbis(8, 44100, 1000, 1);
    const Bytes chained = octet + WithLastGranule(EncodeVorbis(1, 44100, 100000, 2), (1 << 27) - 8 * 1000);
    // Each stream starts with its identification header, all in the file's first link.
    const Bytes identification = "\x01vorbis" + Le(0, 4) + Le(1, 1) + Le(8000, 4) + Bytes(12, '\0') + "\xB8\x01";
    Bytes streams;
    for (int serial = 1; serial <= 80000; ++serial)
    {
        streams += OggPage(serial, identification, true, false);
    }
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"empty.wav", ""},
        {"text.wav", "not a sound"},
        {"three_channels.wav", Wave(Format({.channels = 3, .align = 6}) + Chunk("data", Bytes(600, '\x10')))},
        {"second_information.flac", WithSecondStreamInfo(flac, 8, (std::uint64_t{1} << 36) - 1)},
        {"gigabyte.flac", WithSecondStreamInfo(flac, 1, std::uint64_t{1} << 29)},
        {"chained.ogg", chained},
        {"streams.ogg", streams},
    };
    std::vector<std::pair<std::string, std::string>> sounds;
    for (const auto& [name, content] : files)
    {
        m_sandbox.Write("sounds/" + name, content);
        sounds.emplace_back("sounds/" + name,
                            "Could not read the sound " + m_sandbox.GetPath("sounds/" + name).string() + ": ");
    }
    const std::vector<std::string> reasons = {
        "it is empty",
        "it is no WAV, Ogg Vorbis or FLAC file",
        "it has 3 channels, and only 1, 2, 4, 6, 7 or 8 can be played",
        "its decoder says: Error : flac channel changed mid stream.",
        "its header says that it holds more than 2^27 samples of all channels together",
        "its links differ: the first has 8 channels at 44100 Hz, a later one 1 at 44100 Hz",
        "a link of it starts more than 16 streams at once",
    };
    for (std::size_t i = 0; i < sounds.size(); ++i)
    {
        sounds[i].second += reasons[i];
    }

    // A WAV of 8 bits whose samples are all there, though not on the disk.
    const Bytes header = Wave(Format({.bits = 8, .align = 1}) + Chunk("data", "", 135'000'000));
    m_sandbox.Write("sounds/long.wav", header);
    std::filesystem::resize_file(m_sandbox.GetPath("sounds/long.wav"), header.size() + 135'000'000);
    sounds.emplace_back("sounds/long.wav", "Could not read the sound " + m_sandbox.GetPath("sounds/long.wav").string() +
                                               ": it holds more than 2^27 samples of all channels together");
    EXPECT_EQ(MakeSoundsInChild(sounds), 0);
}

TEST_F(SoundFileTest, ReadsAWaveOfAsManySamplesAsAreReadAtTheirWidest)
{
    // 2^27 samples of 32 bits, all there though not on the disk.
    constexpr std::size_t kSamples = std::size_t{1} << 27;
    const Bytes header = Wave(Format({.bits = 32, .align = 4}) + Chunk("data", "", 4 * kSamples));
    m_sandbox.Write("widest.wav", header);
    std::filesystem::resize_file(m_sandbox.GetPath("widest.wav"), header.size() + 4 * kSamples);
    sf::SoundBuffer buffer;
    LoadSoundFile(buffer, m_sandbox.GetPath("widest.wav").string());
    EXPECT_EQ(buffer.getSampleCount(), kSamples);
}

TEST_F(SoundFileTest, ASoundWhoseMemoryCantBeHadIsRefusedWithOneReport)
{
    // The tone's file takes 88,244 bytes and its samples 88,200, once as they are decoded and once in SFML's copy. The
    // FLAC file of 180 bytes holds 4 MiB of samples.
    constexpr std::size_t kToneBytes = 80000;
    m_sandbox.Write("many.flac", ConstantFlac(8, 4, 0));
    struct SCase
    {
        const char* name;
        std::size_t refusedFrom;
        std::size_t passed;
        std::string reason;
    };
    const std::vector<SCase> cases = {
        {"tone.wav", kToneBytes, 0, "Cannot allocate memory"},
        {"many.flac", std::size_t{1} << 20, 0, "there is no memory for its samples"},
        {"tone.wav", kToneBytes, 2, "the audio library could not take its samples"},
    };
    for (const SCase& refused : cases)
    {
        const std::string path = m_sandbox.GetPath(refused.name).string();
        const std::size_t before = HeapInUse();
        {
            sf::SoundBuffer buffer;
            ProcessHeap::RefuseFrom(refused.refusedFrom, refused.passed);
            LoadSoundFile(buffer, path);
            ProcessHeap::RefuseFrom(SIZE_MAX);
            EXPECT_EQ(buffer.getSampleCount(), 0U) << refused.reason;
        }
        EXPECT_LT(HeapInUse(), before + kKeptBytes) << refused.reason;
        ExpectReports({"Could not read the sound " + path + ": " + refused.reason});

        sf::SoundBuffer buffer;
        LoadSoundFile(buffer, path);
        EXPECT_GT(buffer.getSampleCount(), 0U) << refused.name;
    }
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
