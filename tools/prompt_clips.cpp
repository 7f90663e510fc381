// Speaks the lines of the voice that guides a child (game/shell/voice_lines.hpp) in one language,
// each line's words taken from that language's catalogue, and makes each a game clip like the
// gate's words: trimmed, halved, faded and set to the effects' loudness (tools/sound/speech.hpp),
// then squeezed into Ogg Vorbis by sox (a sixth of the WAV's size: the web page carries them).
// English is spoken by festival's HTS voice, slowed to about 120 words a minute; every other
// language by espeak-ng (tools/voice/language_voices.hpp), which also says that language's
// parental gate kind line ("gate.saying"; the English one is voice_clips'). The clips join
// sounds/sounds.json, which synth_sounds wrote before, one file each, so a host may fetch each one
// when it is first needed: English as "voice_home", another language in its folder as
// "uk/voice_home".
//
//   prompt_clips effects_dir out_dir work_dir --language CODE --catalogue PO
//                [--festival PATH] [--espeak PATH] [--sox PATH]
//
// work_dir receives the synthesiser's raw WAVs, the finished clips as WAV (clips/) and lines.tsv
// (clip, text, seconds, words a minute, peak, loudness). A line longer than its slot, too loud,
// or spoken too fast or too slow fails the run, as does a line the catalogue has no words for.

#include "engine/text/po_catalogue.hpp"
#include "game/shell/voice_lines.hpp"
#include "sound/mix_check.hpp"
#include "sound/speech.hpp"
#include "sound/wav_writer.hpp"
#include "voice/speakers.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sound;
using namespace voice_build;
namespace voice = game::voice;

namespace {

constexpr const char* kGateClip = "say_grownups";
constexpr const char* kGateMessage = "gate.saying";
constexpr double kGateMaxSeconds = 2.0; // as the English gate line (tools/voice_clips.cpp)
// The phrases' pace, in words a minute over the trimmed clip: about 120, slow and warm.
constexpr double kSlowestPace = 100, kFastestPace = 140;
constexpr double kBreath = 0.1; // left free at the end of a slot
constexpr double kPeakCeilingDb = -3;
constexpr int kVorbisQuality = -1; // the lowest: the listening test still hears every word

struct Options {
    fs::path effectsDir, outDir, workDir, catalogue;
    std::string language;
    fs::path festival = "festival", espeak = "espeak-ng", sox = "sox";
};

// The words of a line: runs between spaces that hold a letter. Past ASCII a letter starts with a
// lead byte of Latin-1's letters, Cyrillic or a later script; the marks (¡ ¿ ’ «) do not.
int wordCount(const std::string& text) {
    auto letterByte = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC3 && c <= 0xDF) ||
               (c >= 0xE3 && c <= 0xF4);
    };
    int words = 0;
    bool seen = false;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            words += seen ? 1 : 0;
            seen = false;
        } else if (letterByte(static_cast<unsigned char>(text[i]))) {
            seen = true;
        }
    }
    return words;
}

Pace paceOf(const voice::Line& line) {
    if (line.slotSeconds >= voice::kPhraseSeconds) return Pace::Phrase;
    return line.slotSeconds <= voice::kCountSeconds ? Pace::Count : Pace::Word;
}

double longestSeconds(const voice::Line* guide) {
    return guide ? guide->slotSeconds - kBreath : kGateMaxSeconds;
}

eng::PoCatalogue readCatalogue(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::PoCatalogue catalogue = eng::readPoCatalogue(text);
    if (!catalogue.problems.empty())
        throw std::runtime_error(path.string() + ": " + catalogue.problems.front());
    return catalogue;
}

// The clip as Ogg Vorbis, as every host plays it (SDL_mixer, the browser's decoder).
void squeeze(const fs::path& sox, const fs::path& wav, const fs::path& ogg) {
    const std::string command = quotedPath(sox) + " " + quotedPath(wav) + " -C " +
                                std::to_string(kVorbisQuality) + " " + quotedPath(ogg);
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

int makeClips(const Options& o) {
    const bool english = o.language == "en";
    const LanguageVoice* espeakVoice = english ? nullptr : espeakVoiceOf(o.language);
    if (!english && !espeakVoice)
        throw std::runtime_error("no voice for the language '" + o.language +
                                 "' (tools/voice/language_voices.hpp lists them)");
    const eng::PoCatalogue catalogue = readCatalogue(o.catalogue);
    auto words = [&](const char* key) {
        const std::string* text = catalogue.find(key);
        if (!text || text->empty())
            throw std::runtime_error(o.catalogue.string() + " has no text for " + key);
        return *text;
    };

    // Another language's clips are its folder's, named as the English ones.
    const std::string folder = english ? "" : o.language + "/";
    std::vector<LineToSay> lines;
    std::vector<const voice::Line*> guides; // the guiding voice's line of each, or null: the gate
    voice::forEachLine([&](const voice::Line& line) {
        lines.push_back({line.clip, words(line.message), paceOf(line)});
        guides.push_back(&line);
    });
    if (!english) {
        lines.push_back({kGateClip, words(kGateMessage), Pace::Gate});
        guides.push_back(nullptr);
    }

    fs::create_directories(o.workDir / "clips");
    fs::create_directories(o.outDir / folder);
    if (english)
        speakWithFestival(o.festival, lines, o.workDir);
    else
        speakWithEspeak(o.espeak, *espeakVoice, lines, o.workDir);
    const int spokenRate = english ? 32000 : 22050;

    const double target = effectLoudnessDb(o.effectsDir);
    std::ofstream table(o.workDir / "lines.tsv", std::ios::trunc);
    std::vector<std::string> stems;
    int phraseWords = 0;
    double phraseSeconds = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineToSay& line = lines[i];
        const std::string name = folder + line.clip;
        Spoken spoken = readSpokenWav(o.workDir / (line.clip + ".wav"));
        if (spoken.rate != spokenRate)
            throw std::runtime_error(name + ": spoken at " + std::to_string(spoken.rate) +
                                     " Hz, not " + std::to_string(spokenRate) + " Hz");
        FinishedSpeech clip =
            finishSpeech(spoken, name, target, {0.2, longestSeconds(guides[i]), kPeakCeilingDb});
        const fs::path wav = o.workDir / "clips" / (line.clip + ".wav");
        writeWav(wav.string(), clip.pcm, clip.rate);
        squeeze(o.sox, wav, o.outDir / (name + ".ogg"));
        const int count = wordCount(line.text);
        const double pace = count * 60 / clip.seconds;
        if (count > 1 && line.pace == Pace::Phrase) {
            phraseWords += count;
            phraseSeconds += clip.seconds;
        }
        std::printf("prompt_clips: %-18s %-24s %5.3f s  %4.0f words/min  peak %6.2f dBFS  "
                    "loudness %6.2f dBFS\n",
                    name.c_str(), line.text.c_str(), clip.seconds, pace, peakDb(clip.pcm),
                    loudnessDb(clip.pcm, clip.rate));
        table << name << '\t' << line.text << '\t' << clip.seconds << '\t' << pace << '\t'
              << peakDb(clip.pcm) << '\t' << loudnessDb(clip.pcm, clip.rate) << '\n';
        stems.push_back(name);
    }
    const double pace = phraseWords * 60 / phraseSeconds;
    std::printf("prompt_clips: %s: %zu clips at %d Hz; the phrases at %.0f words a minute, the "
                "effects' middle loudness %.2f dBFS\n",
                o.language.c_str(), stems.size(), spokenRate / 2, pace, target);
    if (pace < kSlowestPace || pace > kFastestPace)
        throw std::runtime_error(o.language + ": the phrases run at " + std::to_string(pace) +
                                 " words a minute, outside 100-140");
    addToSoundIndex(o.outDir, stems, ".ogg");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued = i + 1 < argc;
        if (arg == "--festival" && valued)
            o.festival = argv[++i];
        else if (arg == "--espeak" && valued)
            o.espeak = argv[++i];
        else if (arg == "--sox" && valued)
            o.sox = argv[++i];
        else if (arg == "--language" && valued)
            o.language = argv[++i];
        else if (arg == "--catalogue" && valued)
            o.catalogue = argv[++i];
        else
            positional.push_back(arg);
    }
    if (positional.size() != 3 || o.language.empty() || o.catalogue.empty()) {
        std::cerr << "usage: prompt_clips effects_dir out_dir work_dir --language CODE --catalogue "
                     "PO [--festival PATH] [--espeak PATH] [--sox PATH]\n";
        return 1;
    }
    o.effectsDir = positional[0];
    o.outDir = positional[1];
    o.workDir = positional[2];
    try {
        return makeClips(o);
    } catch (const std::exception& e) {
        std::cerr << "prompt_clips: error: " << e.what() << '\n';
        return 1;
    }
}
