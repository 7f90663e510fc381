// The synthesisers the build speaks the game's lines with: festival's HTS voice (English) and
// espeak-ng (the other languages). Each writes one raw WAV per line into a work folder, named as
// the line's clip; tools/sound/speech.hpp makes them into game clips.
#pragma once

#include "voice/language_voices.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace voice_build {

enum class Pace {
    Word,   // a single word at its own pace
    Count,  // a number counted, quicker: coins come fast
    Phrase, // a short phrase, slow and warm
    Gate,   // the parental gate's kind line: the plain voice, low and calm
};

struct LineToSay {
    std::string clip;
    std::string text;
    Pace pace;
};

// 32 kHz mono WAVs.
void speakWithFestival(const std::filesystem::path& festival, const std::vector<LineToSay>& lines,
                       const std::filesystem::path& workDir);
// 22050 Hz mono WAVs.
void speakWithEspeak(const std::filesystem::path& espeak, const LanguageVoice& voice,
                     const std::vector<LineToSay>& lines, const std::filesystem::path& workDir);

std::string quotedPath(const std::filesystem::path& p);

} // namespace voice_build
