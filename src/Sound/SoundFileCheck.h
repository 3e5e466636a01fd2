#pragma once

#include <string_view>

/// The decoded size of the largest sound file, in samples of all channels together: 256 MiB of 16-bit samples, about
/// 25 minutes of stereo at 44.1 kHz. SFML allocates it before it reads a sample.
constexpr unsigned long long kMaxSoundSamples = 1ULL << 27;

/// Why SFML must not read these bytes as a sound: a form that it does not read, or a header that it would trust to
/// divide by zero, to allocate more than kMaxSoundSamples or to read past the file. Null for a WAV (integer PCM),
/// Ogg Vorbis or FLAC file that it can read.
const char* FindSoundFileProblem(std::string_view bytes);
