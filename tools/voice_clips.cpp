// Turns the words espeak-ng spoke at build time into the parental gate's voice clips: trimmed
// to the word, low-passed and halved to 11025 Hz mono, faded at both ends, and set to the
// loudness of the effect clips so the voice sits in the same mix (tools/sound/speech.hpp). The
// clips join sounds/sounds.json, which synth_sounds wrote before.
//
//   voice_clips spoken_dir out_dir
//
// spoken_dir holds one espeak-ng WAV per word, named as the clip (say_7.wav says "seven").
// A clip that breaks the sound rules (too long or short, too loud, a step at either end) fails
// the run instead of reaching anyone's ears.

#include "sound/mix_check.hpp"
#include "sound/speech.hpp"
#include "sound/wav_writer.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sound;

namespace {

// The clips, by file stem. CMakeLists.txt in content/ speaks the same words.
const std::vector<std::string> kClips = {"say_tap", "say_0", "say_1", "say_2", "say_3", "say_4",
                                         "say_5",   "say_6", "say_7", "say_8", "say_9"};

constexpr int kSpokenRate = 22050;
// The longest is below the gate's 0.9 s from word to word.
constexpr SpeechLimits kLimits = {0.15, 0.8, -3};

void writeClip(const std::string& name, const fs::path& spokenDir, const fs::path& outDir,
               double targetDb) {
    Spoken spoken = readSpokenWav(spokenDir / (name + ".wav"));
    if (spoken.rate != kSpokenRate)
        throw std::runtime_error(name + ": espeak-ng spoke at " + std::to_string(spoken.rate) +
                                 " Hz, not 22050 Hz");
    FinishedSpeech clip = finishSpeech(spoken, name, targetDb, kLimits);
    writeWav((outDir / (name + ".wav")).string(), clip.pcm, clip.rate);
    std::printf("voice_clips: %-8s %6.3f s  %5zu samples at %d Hz  peak %6.2f dBFS  loudness "
                "%6.2f dBFS\n",
                name.c_str(), clip.seconds, clip.pcm.size(), clip.rate, peakDb(clip.pcm),
                loudnessDb(clip.pcm, clip.rate));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: voice_clips spoken_dir out_dir\n";
        return 1;
    }
    try {
        const double target = effectLoudnessDb();
        std::printf("voice_clips: the effects' middle loudness is %6.2f dBFS\n", target);
        for (const std::string& name : kClips)
            writeClip(name, argv[1], argv[2], target);
        addToSoundIndex(argv[2], kClips);
    } catch (const std::exception& e) {
        std::cerr << "voice_clips: error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
