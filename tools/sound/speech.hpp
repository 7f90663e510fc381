// Spoken words made into game clips: read as a speech synthesiser wrote them, trimmed to the
// words, halved in rate (speech needs no more, and the web page carries the clips), faded at
// both ends and set to the loudness of the effect clips, so a voice sits in the same mix.
#pragma once

#include "signal.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace sound {

struct Spoken {
    int rate = 0;
    Buffer samples;
};

// A 16-bit mono PCM WAV file; anything else is refused (std::runtime_error).
Spoken readSpokenWav(const std::filesystem::path& path);

// The loudness a voice is set to: the middle one of the finished effect clips' (every WAV file
// in `effectsDir` but the music).
double effectLoudnessDb(const std::filesystem::path& effectsDir);

double peakDb(const std::vector<short>& pcm);

struct SpeechLimits {
    double minSeconds;
    double maxSeconds;
    double peakCeilingDb;
};

struct FinishedSpeech {
    std::vector<short> pcm;
    int rate = 0;
    double seconds = 0;
};

// Trims, halves, fades and levels `spoken` to `targetDb` (lower, where the peak would pass the
// ceiling). Fails (std::runtime_error naming `clip`) when the result breaks `limits` or does not
// start and end on silence.
FinishedSpeech finishSpeech(const Spoken& spoken, const std::string& clip, double targetDb,
                            const SpeechLimits& limits);

// Lists each clip (stem + extension) in out_dir/sounds.json, which finish_sounds wrote before.
void addToSoundIndex(const std::filesystem::path& outDir, const std::vector<std::string>& stems,
                     const std::string& extension = ".wav");

} // namespace sound
