// Finishes the game's sounds from fluidsynth's renderings of the project's scores
// (tools/sound/scores.json, turned into MIDI by tools/sound/score_midi.py): every effect clip
// and the background music loop, as 16-bit mono 44100 Hz WAV files, plus sounds.json naming each
// clip by its file in the content folder (the compressed NAME.opus the build makes of each).
//
//   finish_sounds RENDERED_DIR FINISHED_DIR SOUNDS_DIR
//
// RENDERED_DIR holds plan.json and NAME.wav for each clip; the finished WAVs go to FINISHED_DIR
// and sounds.json to SOUNDS_DIR. A clip that breaks the sound rules (too long or short, too
// loud, a step at either end, a loop seam that jumps) or a mix of clips that would clip fails
// the run instead of reaching a child's ears. Each clip's peak and loudness and the loudest mix
// are printed.

#include "sound/mix_check.hpp"
#include "sound/rendered.hpp"
#include "sound/wav_writer.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using namespace sound;

namespace {

constexpr double kMinClipSeconds = 0.05;
constexpr double kMaxClipSeconds = 0.9;
constexpr double kPeakCeilingDb = -3;
constexpr double kMinMusicSeconds = 16;
constexpr double kMaxMusicSeconds = 24;
// The two sources' volumes in scenes/boot.json: effects play a little below full scale so that
// two of them at once, over the music, still fit.
constexpr double kEffectVolume = 0.6;
constexpr double kMusicVolume = 0.45;
constexpr double kMixCeilingDb = -1; // the loudest mix a child can make stays below this
constexpr const char* kCompressed = ".opus";

double pcmPeakDb(const std::vector<short>& pcm) {
    int peak = 0;
    for (short s : pcm)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return toDb(peak / 32768.0);
}

double seconds(const std::vector<short>& pcm) {
    return static_cast<double>(pcm.size()) / kSampleRate;
}

void require(bool ok, const std::string& clip, const std::string& problem) {
    if (!ok) throw std::runtime_error(clip + ": " + problem);
}

void report(const std::string& name, const std::vector<short>& pcm, const std::string& extra) {
    std::printf("finish_sounds: %-12s %7.3f s  %7zu samples  peak %6.2f dBFS%s\n", name.c_str(),
                seconds(pcm), pcm.size(), pcmPeakDb(pcm), extra.c_str());
}

std::vector<short> writeEffect(const PlannedClip& clip, const Buffer& rendered,
                               const fs::path& outDir) {
    const auto pcm = toPcm16(finishedEffect(rendered, clip));
    const std::string& name = clip.name;
    require(seconds(pcm) >= kMinClipSeconds && seconds(pcm) <= kMaxClipSeconds, name,
            "length " + std::to_string(seconds(pcm)) + " s is outside 0.05-0.9 s");
    require(pcmPeakDb(pcm) <= kPeakCeilingDb, name, "peak above -3 dBFS");
    require(pcm.front() == 0 && pcm.back() == 0, name, "does not start and end on silence");
    writeWav((outDir / (name + ".wav")).string(), pcm);
    char loud[48];
    std::snprintf(loud, sizeof loud, "  loudness %6.2f dBFS", loudnessDb(pcm));
    report(name, pcm, loud);
    return pcm;
}

// The largest jump between neighbouring samples, the wrap from last to first excluded.
int largestStep(const std::vector<short>& pcm) {
    int step = 0;
    for (size_t i = 1; i < pcm.size(); ++i)
        step = std::max(step, std::abs(pcm[i] - pcm[i - 1]));
    return step;
}

std::vector<short> writeMusic(const PlannedClip& clip, const Buffer& rendered,
                              const fs::path& outDir) {
    const auto pcm = toPcm16(finishedLoop(rendered, clip));
    require(seconds(pcm) >= kMinMusicSeconds && seconds(pcm) <= kMaxMusicSeconds, clip.name,
            "loop length outside 16-24 s");
    require(pcmPeakDb(pcm) <= kPeakCeilingDb, clip.name, "peak above -3 dBFS");
    // Played as a loop, the last sample is followed by the first: that step must look like any
    // other step inside the tune, or the seam clicks.
    const int seam = std::abs(pcm.front() - pcm.back());
    const int inner = largestStep(pcm);
    require(seam <= inner, clip.name, "loop seam jumps by " + std::to_string(seam));
    writeWav((outDir / (clip.name + ".wav")).string(), pcm);
    report(clip.name, pcm,
           "  seam step " + std::to_string(seam) + " (largest inner step " + std::to_string(inner) +
               ")");
    return pcm;
}

// Overlapping effects must not clip: the players sum the voices without a limiter.
void checkMix(const std::vector<NamedClip>& effects, const std::vector<short>& music) {
    const MixReport mix = worstMix(effects, kEffectVolume, music, kMusicVolume);
    std::printf("finish_sounds: loudest mix %s: peak %6.2f dBFS\n", mix.worstMix.c_str(),
                mix.worstPeakDb);
    require(mix.worstPeakDb <= kMixCeilingDb, "mix",
            mix.worstMix + " peaks at " + std::to_string(mix.worstPeakDb) + " dBFS");
}

void writeManifest(const std::vector<PlannedClip>& clips, const fs::path& soundsDir) {
    nlohmann::ordered_json manifest = nlohmann::ordered_json::object();
    for (const PlannedClip& c : clips)
        manifest[c.name] = c.name + kCompressed;
    std::ofstream out(soundsDir / "sounds.json");
    out << manifest.dump(2) << '\n';
    if (!out) throw std::runtime_error("cannot write sounds.json");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: finish_sounds RENDERED_DIR FINISHED_DIR SOUNDS_DIR\n";
        return 1;
    }
    try {
        const fs::path renderedDir = argv[1], finishedDir = argv[2], soundsDir = argv[3];
        fs::create_directories(finishedDir);
        fs::create_directories(soundsDir);
        const std::vector<PlannedClip> clips = readPlan((renderedDir / "plan.json").string());
        std::vector<NamedClip> effects;
        std::vector<short> music;
        for (const PlannedClip& clip : clips) {
            const Buffer rendered = readRenderedWav((renderedDir / (clip.name + ".wav")).string());
            if (clip.loop) {
                require(music.empty(), clip.name, "a second loop; the game has one music source");
                music = writeMusic(clip, rendered, finishedDir);
            } else {
                effects.push_back({clip.name, writeEffect(clip, rendered, finishedDir)});
            }
        }
        require(!music.empty(), "music", "no loop in the plan");
        checkMix(effects, music);
        writeManifest(clips, soundsDir);
    } catch (const std::exception& e) {
        std::cerr << "finish_sounds: error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
