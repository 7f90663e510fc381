// Synthesises every sound of the game: the effect clips and the background music loop, as
// 16-bit mono 44100 Hz WAV files, plus sounds.json naming each clip by its file stem.
//
//   synth_sounds out_dir
//
// A clip that breaks the sound rules (too long or short, too loud, a step at either end, a loop
// seam that jumps) fails the run instead of reaching a child's ears.

#include "sound/effects.hpp"
#include "sound/finish.hpp"
#include "sound/mix_check.hpp"
#include "sound/music.hpp"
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
    std::printf("synth_sounds: %-12s %7.3f s  %7zu samples  peak %6.2f dBFS%s\n", name.c_str(),
                seconds(pcm), pcm.size(), pcmPeakDb(pcm), extra.c_str());
}

std::vector<short> writeEffect(const EffectRecipe& recipe, const fs::path& outDir) {
    const auto pcm = toPcm16(finishedEffect(recipe));
    const std::string name = recipe.name;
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

std::vector<short> writeMusic(const fs::path& outDir) {
    const auto pcm = toPcm16(finishedMusic());
    require(pcm.size() == MusicTiming::kLoopSamples &&
                pcm.size() % MusicTiming::kSamplesPerBar == 0,
            "music", "length is not a whole number of bars");
    require(seconds(pcm) >= kMinMusicSeconds && seconds(pcm) <= kMaxMusicSeconds, "music",
            "loop length outside 16-24 s");
    require(pcmPeakDb(pcm) <= kPeakCeilingDb, "music", "peak above -3 dBFS");
    // Played as a loop, the last sample is followed by the first: that step must look like any
    // other step inside the tune, or the seam clicks.
    const int seam = std::abs(pcm.front() - pcm.back());
    const int inner = largestStep(pcm);
    require(seam <= inner, "music", "loop seam jumps by " + std::to_string(seam));
    writeWav((outDir / "music.wav").string(), pcm);
    report("music", pcm,
           "  seam step " + std::to_string(seam) + " (largest inner step " + std::to_string(inner) +
               ", first sample " + std::to_string(pcm.front()) + ")");
    return pcm;
}

// Overlapping effects must not clip: the players sum the voices without a limiter.
void checkMix(const std::vector<NamedClip>& effects, const std::vector<short>& music) {
    const MixReport mix = worstMix(effects, kEffectVolume, music, kMusicVolume);
    std::printf("synth_sounds: loudest mix %s: peak %6.2f dBFS\n", mix.worstMix.c_str(),
                mix.worstPeakDb);
    require(mix.worstPeakDb <= kMixCeilingDb, "mix",
            mix.worstMix + " peaks at " + std::to_string(mix.worstPeakDb) + " dBFS");
}

void writeManifest(const fs::path& outDir) {
    nlohmann::ordered_json manifest = nlohmann::ordered_json::object();
    for (const EffectRecipe& r : effectRecipes())
        manifest[r.name] = std::string(r.name) + ".wav";
    manifest["music"] = "music.wav";
    std::ofstream out(outDir / "sounds.json");
    out << manifest.dump(2) << '\n';
    if (!out) throw std::runtime_error("cannot write sounds.json");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: synth_sounds out_dir\n";
        return 1;
    }
    try {
        const fs::path outDir = argv[1];
        fs::create_directories(outDir);
        std::vector<NamedClip> effects;
        for (const EffectRecipe& recipe : effectRecipes())
            effects.push_back({recipe.name, writeEffect(recipe, outDir)});
        checkMix(effects, writeMusic(outDir));
        writeManifest(outDir);
    } catch (const std::exception& e) {
        std::cerr << "synth_sounds: error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
