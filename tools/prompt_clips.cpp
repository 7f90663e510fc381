// Speaks the lines of the voice that guides a child (game/shell/voice_lines.hpp) with festival
// and its HTS voice of an American woman, slowed to about 120 words a minute, and makes each a
// game clip like the gate's words: trimmed, halved to 16 kHz mono, faded and set to the effects'
// loudness (tools/sound/speech.hpp), then squeezed into Ogg Vorbis by sox (a sixth of the WAV's
// size: the web page carries 33 of them). The clips join sounds/sounds.json, which synth_sounds
// wrote before, one file each, so a host may fetch each one when it is first needed.
//
//   prompt_clips effects_dir out_dir work_dir [--festival PATH] [--sox PATH]
//
// work_dir receives festival's script and raw WAVs, the finished clips as WAV (clips/) and
// lines.tsv (clip, text, seconds, words a minute, peak, loudness). A line longer than its slot,
// too loud, or spoken too fast or too slow fails the run.

#include "game/shell/voice_lines.hpp"
#include "sound/mix_check.hpp"
#include "sound/speech.hpp"
#include "sound/wav_writer.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sound;
namespace voice = game::voice;

namespace {

constexpr const char* kVoice = "voice_cmu_us_slt_arctic_hts";
constexpr const char* kVoiceDir = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts";
// hts_engine's speed factor (below 1 is slower): a single word at its own pace, a phrase slowed
// to about 120 words a minute.
constexpr double kWordSpeed = 0.85, kPhraseSpeed = 0.68;
constexpr int kSpokenRate = 32000;
// The phrases' pace, in words a minute over the trimmed clip: about 120, slow and warm.
constexpr double kSlowestPace = 100, kFastestPace = 140;
constexpr double kBreath = 0.1; // left free at the end of a slot
constexpr double kPeakCeilingDb = -3;
constexpr int kVorbisQuality = -1; // the lowest: the listening test still hears every word

int wordCount(const std::string& text) {
    int words = 0;
    bool inWord = false;
    for (char c : text) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter && !inWord) ++words;
        inWord = letter;
    }
    return words;
}

std::string quoted(const fs::path& p) {
    std::string s = p.string();
    if (s.find('\'') != std::string::npos) throw std::runtime_error("path with a quote: " + s);
    return "'" + s + "'";
}

void speakAll(const fs::path& festival, const fs::path& workDir) {
    if (!fs::is_directory(kVoiceDir))
        throw std::runtime_error(std::string("no HTS voice at ") + kVoiceDir +
                                 ": install the Debian package festvox-us-slt-hts");
    const fs::path script = workDir / "speak.scm";
    std::ofstream out(script, std::ios::trunc);
    out << "(" << kVoice << ")\n"
        << "(set! voice_params hts_engine_params)\n";
    voice::forEachLine([&](const voice::Line& line) {
        const double speed = line.slotSeconds < voice::kPhraseSeconds ? kWordSpeed : kPhraseSpeed;
        out << "(set! hts_engine_params (append voice_params '((\"-r\" " << speed << "))))\n";
        out << "(utt.save.wave (utt.synth (Utterance Text \"" << line.text << "\")) \""
            << (workDir / (std::string(line.clip) + ".wav")).string() << "\" 'riff)\n";
    });
    out.close();
    if (!out) throw std::runtime_error("cannot write " + script.string());
    const std::string command = quoted(festival) + " -b " + quoted(script);
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// The clip as Ogg Vorbis, as every host plays it (SDL_mixer, the browser's decoder).
void squeeze(const fs::path& sox, const fs::path& wav, const fs::path& ogg) {
    const std::string command = quoted(sox) + " " + quoted(wav) + " -C " +
                                std::to_string(kVorbisQuality) + " " + quoted(ogg);
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    fs::path festival = "festival", sox = "sox";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--festival" && i + 1 < argc)
            festival = argv[++i];
        else if (arg == "--sox" && i + 1 < argc)
            sox = argv[++i];
        else
            positional.push_back(arg);
    }
    if (positional.size() != 3) {
        std::cerr << "usage: prompt_clips effects_dir out_dir work_dir [--festival PATH] [--sox "
                     "PATH]\n";
        return 1;
    }
    const fs::path effectsDir = positional[0], outDir = positional[1], workDir = positional[2];
    try {
        fs::create_directories(workDir / "clips");
        speakAll(festival, workDir);
        const double target = effectLoudnessDb(effectsDir);
        std::ofstream table(workDir / "lines.tsv", std::ios::trunc);
        std::vector<std::string> stems;
        int phraseWords = 0;
        double phraseSeconds = 0;
        voice::forEachLine([&](const voice::Line& line) {
            Spoken spoken = readSpokenWav(workDir / (std::string(line.clip) + ".wav"));
            if (spoken.rate != kSpokenRate)
                throw std::runtime_error(std::string(line.clip) + ": festival spoke at " +
                                         std::to_string(spoken.rate) + " Hz, not 32000 Hz");
            FinishedSpeech clip = finishSpeech(spoken, line.clip, target,
                                               {0.2, line.slotSeconds - kBreath, kPeakCeilingDb});
            const fs::path wav = workDir / "clips" / (std::string(line.clip) + ".wav");
            writeWav(wav.string(), clip.pcm, clip.rate);
            squeeze(sox, wav, outDir / (std::string(line.clip) + ".ogg"));
            const int words = wordCount(line.text);
            const double pace = words * 60 / clip.seconds;
            if (words > 1) {
                phraseWords += words;
                phraseSeconds += clip.seconds;
            }
            std::printf("prompt_clips: %-15s %-22s %5.3f s  %4.0f words/min  peak %6.2f dBFS  "
                        "loudness %6.2f dBFS\n",
                        line.clip, line.text, clip.seconds, pace, peakDb(clip.pcm),
                        loudnessDb(clip.pcm, clip.rate));
            table << line.clip << '\t' << line.text << '\t' << clip.seconds << '\t' << pace << '\t'
                  << peakDb(clip.pcm) << '\t' << loudnessDb(clip.pcm, clip.rate) << '\n';
            stems.push_back(line.clip);
        });
        const double pace = phraseWords * 60 / phraseSeconds;
        std::printf("prompt_clips: %zu clips at %d Hz; the phrases at %.0f words a minute, the "
                    "effects' middle loudness %.2f dBFS\n",
                    stems.size(), kSpokenRate / 2, pace, target);
        if (pace < kSlowestPace || pace > kFastestPace)
            throw std::runtime_error("the phrases run at " + std::to_string(pace) +
                                     " words a minute, outside 100-140");
        addToSoundIndex(outDir, stems, ".ogg");
    } catch (const std::exception& e) {
        std::cerr << "prompt_clips: error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
