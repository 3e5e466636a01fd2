#pragma once

#include <filesystem>

/// Has OpenAL play into a file through its wave driver, which mixes in real time, as a sound card would. It must
/// exist before the first sound. Programs started from now on record to the same file.
class CAudioRecording
{
public:
    /// Root mean square of each channel, in full scale.
    struct SLoudness
    {
        double left = 0.0;
        double right = 0.0;
    };

    explicit CAudioRecording(const std::filesystem::path& folder);

    /// A second of a 440 Hz tone, as 16-bit mono PCM.
    static void WriteTone(const std::filesystem::path& file);

    /// Mixed so far.
    double GetSeconds() const;

    /// Of the stretch that is mixed from now on, waiting until it is there. Changes take this long to be heard.
    SLoudness Listen(double seconds = 0.1) const;

private:
    std::filesystem::path m_file;
};
