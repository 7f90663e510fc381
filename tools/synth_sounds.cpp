// Synthesises every sound of the game: the effect clips and the background music loop, as
// 16-bit mono 44100 Hz WAV files, plus sounds.json naming each clip by its file stem.
//
//   synth_sounds out_dir
//
// A clip that breaks the sound rules (too long or short, too loud, a step at either end, a loop
// seam that jumps) fails the run instead of reaching a child's ears.

#include "sound/effects.hpp"
#include "sound/finish.hpp"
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

void writeEffect(const EffectRecipe& recipe, const fs::path& outDir) {
    const auto pcm = toPcm16(finishedEffect(recipe));
    const std::string name = recipe.name;
    require(seconds(pcm) >= kMinClipSeconds && seconds(pcm) <= kMaxClipSeconds, name,
            "length " + std::to_string(seconds(pcm)) + " s is outside 0.05-0.9 s");
    require(pcmPeakDb(pcm) <= kPeakCeilingDb, name, "peak above -3 dBFS");
    require(pcm.front() == 0 && pcm.back() == 0, name, "does not start and end on silence");
    writeWav((outDir / (name + ".wav")).string(), pcm);
    report(name, pcm, "");
}

// The largest jump between neighbouring samples, the wrap from last to first excluded.
int largestStep(const std::vector<short>& pcm) {
    int step = 0;
    for (size_t i = 1; i < pcm.size(); ++i)
        step = std::max(step, std::abs(pcm[i] - pcm[i - 1]));
    return step;
}

void writeMusic(const fs::path& outDir) {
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
        for (const EffectRecipe& recipe : effectRecipes())
            writeEffect(recipe, outDir);
        writeMusic(outDir);
        writeManifest(outDir);
    } catch (const std::exception& e) {
        std::cerr << "synth_sounds: error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
