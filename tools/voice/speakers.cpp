/*
 * Turns lines of text into one WAV each by running a synthesiser through the shell. The festival
 * path writes a single Scheme script for the whole batch and runs it once, while the espeak-ng
 * path starts one process per line. Both stop at the first failure with an exception, so WAVs
 * already written stay in the work folder, which neither function creates.
 */
#include "voice/speakers.hpp"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace voice_build {

namespace {

constexpr const char* kFestivalVoice = "voice_cmu_us_slt_arctic_hts";
constexpr const char* kFestivalVoiceDir = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts";
// hts_engine's speed factor (below 1 is slower): a single word at its own pace, a phrase slowed
// to about 120 words a minute.
constexpr double kWordSpeed = 0.85, kPhraseSpeed = 0.68;

// espeak-ng's pitch (0-99) and speed for each pace; a phrase takes the language's own speed.
constexpr const char* kGuideVariant = "+f3";
constexpr int kGuidePitch = 50, kGatePitch = 38, kGateSpeed = 125;
constexpr int kCountSpeedUp = 25; // words a minute over a single word's

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

} // namespace

// Inside single quotes a POSIX shell takes every character literally except the single quote
// itself, so a path holding one is refused.
std::string quotedPath(const fs::path& p) {
    std::string s = p.string();
    if (s.find('\'') != std::string::npos) throw std::runtime_error("path with a quote: " + s);
    return "'" + s + "'";
}

void speakWithFestival(const fs::path& festival, const std::vector<LineToSay>& lines,
                       const fs::path& workDir) {
    if (!fs::is_directory(kFestivalVoiceDir))
        throw std::runtime_error(std::string("no HTS voice at ") + kFestivalVoiceDir +
                                 ": install the Debian package festvox-us-slt-hts");
    const fs::path script = workDir / "speak.scm";
    std::ofstream out(script, std::ios::trunc);
    // Selecting the voice comes first because it sets hts_engine_params; the copy kept in
    // voice_params is the base for every line.
    out << "(" << kFestivalVoice << ")\n"
        << "(set! voice_params hts_engine_params)\n";
    for (const LineToSay& line : lines) {
        // Either character would end or alter the Scheme string the text is placed in.
        if (line.text.find_first_of("\"\\") != std::string::npos)
            throw std::runtime_error(line.clip +
                                     ": festival cannot be given a quote or a "
                                     "backslash: " +
                                     line.text);
        // Count and Gate have no speed of their own here and take the word speed, 0.85.
        const double speed = line.pace == Pace::Phrase ? kPhraseSpeed : kWordSpeed;
        // Appending to the saved base, not to the current value, keeps one line's -r from piling
        // up on the next.
        out << "(set! hts_engine_params (append voice_params '((\"-r\" " << speed << "))))\n";
        out << "(utt.save.wave (utt.synth (Utterance Text \"" << line.text << "\")) \""
            << (workDir / (line.clip + ".wav")).string() << "\" 'riff)\n";
    }
    // Closing flushes the script before festival reads it, and lets the check below catch a failed
    // last write.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + script.string());
    run(quotedPath(festival) + " -b " + quotedPath(script));
}

void speakWithEspeak(const fs::path& espeak, const LanguageVoice& voice,
                     const std::vector<LineToSay>& lines, const fs::path& workDir) {
    for (const LineToSay& line : lines) {
        // The words go through a file: no shell ever sees them.
        const fs::path words = workDir / (line.clip + ".txt");
        std::ofstream(words, std::ios::trunc) << line.text << '\n';
        std::string name = voice.espeakVoice;
        // Gate keeps these values in every language; the other paces replace both. A Spanish
        // Count, for example, runs at 140 + 25 = 165.
        int pitch = kGatePitch, speed = kGateSpeed;
        if (line.pace != Pace::Gate) {
            name += kGuideVariant;
            pitch = kGuidePitch;
            speed = line.pace == Pace::Phrase ? voice.phraseSpeed
                    : line.pace == Pace::Word ? voice.wordSpeed
                                              : voice.wordSpeed + kCountSpeedUp;
        }
        run(quotedPath(espeak) + " -v " + name + " -s " + std::to_string(speed) + " -p " +
            std::to_string(pitch) + " -w " + quotedPath(workDir / (line.clip + ".wav")) + " -f " +
            quotedPath(words));
    }
}

} // namespace voice_build
