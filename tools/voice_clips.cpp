// Turns the lines espeak-ng spoke at build time into the parental gate's voice clips: trimmed
// to the word, low-passed and halved to 11025 Hz mono (speech needs no more, and the web page
// carries them), faded at both ends, and set to the loudness of the effect clips so the voice
// sits in the same mix (tools/sound/speech.hpp), then squeezed into Ogg Vorbis by sox (a WAV
// would be the largest file of the web page's first visit). The clips join sounds/sounds.json,
// which finish_sounds wrote before.
//
//   voice_clips spoken_dir effects_dir out_dir [--sox PATH]
//
// spoken_dir holds one espeak-ng WAV per clip, named as the clip (say_grownups.wav says "Just
// for grown-ups": three words, slowly, as every voice line of the game); effects_dir the
// finished effect clips as WAV files.
// A clip that breaks the sound rules (too long or short, too loud, a step at either end) fails
// the run instead of reaching anyone's ears.

#include "sound/mix_check.hpp"
#include "sound/speech.hpp"
#include "sound/wav_writer.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sound;

namespace {

// The clips, by file stem, each with the longest it may last. CMakeLists.txt in content/
// speaks the same lines.
struct Clip {
    const char* name;
    double maxSeconds;
};
constexpr Clip kClips[] = {{"say_grownups", 2.0}};

constexpr int kSpokenRate = 22050;
constexpr double kMinSeconds = 0.15;
constexpr double kPeakCeilingDb = -3;
constexpr int kVorbisQuality = -1; // as the guiding voice's clips (tools/prompt_clips.cpp)

std::string quoted(const fs::path& p) {
    std::string s = p.string();
    if (s.find('\'') != std::string::npos) throw std::runtime_error("path with a quote: " + s);
    return "'" + s + "'";
}

void writeClip(const Clip& clip, const fs::path& spokenDir, const fs::path& outDir,
               const fs::path& sox, double targetDb) {
    const std::string name = clip.name;
    Spoken spoken = readSpokenWav(spokenDir / (name + ".wav"));
    if (spoken.rate != kSpokenRate)
        throw std::runtime_error(name + ": espeak-ng spoke at " + std::to_string(spoken.rate) +
                                 " Hz, not 22050 Hz");
    FinishedSpeech done =
        finishSpeech(spoken, name, targetDb, {kMinSeconds, clip.maxSeconds, kPeakCeilingDb});
    const fs::path wav = spokenDir / (name + ".finished.wav");
    writeWav(wav.string(), done.pcm, done.rate);
    const std::string command = quoted(sox) + " " + quoted(wav) + " -C " +
                                std::to_string(kVorbisQuality) + " " +
                                quoted(outDir / (name + ".ogg"));
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    std::printf("voice_clips: %-8s %6.3f s  %5zu samples at %d Hz  peak %6.2f dBFS  loudness "
                "%6.2f dBFS\n",
                name.c_str(), done.seconds, done.pcm.size(), done.rate, peakDb(done.pcm),
                loudnessDb(done.pcm, done.rate));
}

} // namespace

int main(int argc, char** argv) {
    fs::path sox = "sox";
    if (argc == 6 && std::string(argv[4]) == "--sox") sox = argv[5];
    if (argc != 4 && argc != 6) {
        std::cerr << "usage: voice_clips spoken_dir effects_dir out_dir [--sox PATH]\n";
        return 1;
    }
    try {
        const double target = effectLoudnessDb(argv[2]);
        std::printf("voice_clips: the effects' middle loudness is %6.2f dBFS\n", target);
        std::vector<std::string> stems;
        for (const Clip& clip : kClips) {
            writeClip(clip, argv[1], argv[3], sox, target);
            stems.emplace_back(clip.name);
        }
        addToSoundIndex(argv[3], stems, ".ogg");
    } catch (const std::exception& e) {
        std::cerr << "voice_clips: error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
