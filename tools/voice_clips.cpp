// Turns the lines espeak-ng spoke at build time into the parental gate's voice clips: trimmed
// to the word, low-passed and halved to 11025 Hz mono (speech needs no more, and the web page
// carries them), faded at both ends, and set to the loudness of the effect clips so the voice
// sits in the same mix. The clips join sounds/sounds.json, which finish_sounds wrote before.
//
//   voice_clips spoken_dir effects_dir out_dir
//
// spoken_dir holds one espeak-ng WAV per clip, named as the clip (say_grownups.wav says "Just
// for grown-ups": three words, slowly, as every voice line of the game); effects_dir the
// finished effect clips as WAV files.
// A clip that breaks the sound rules (too long or short, too loud, a step at either end) fails
// the run instead of reaching anyone's ears.

#include "sound/mix_check.hpp"
#include "sound/wav_writer.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numbers>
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

constexpr int kVoiceRate = 11025;
constexpr double kMinSeconds = 0.15;
constexpr double kPeakCeilingDb = -3;
constexpr double kLeadIn = 0.015; // kept before the first sound of the word
constexpr double kTail = 0.04;    // kept after its last
constexpr double kFadeIn = 0.005;
constexpr double kFadeOut = 0.02;

struct Spoken {
    int rate = 0;
    Buffer samples;
};

std::uint32_t u32(const std::vector<char>& b, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t u16(const std::vector<char>& b, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

// espeak-ng writes 16-bit mono PCM; anything else is refused.
Spoken readWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" ||
        std::string(b.data() + 8, 4) != "WAVE")
        throw std::runtime_error(path.string() + " is not a WAV file");
    Spoken out;
    bool formatSeen = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.data() + at, 4);
        const size_t size = u32(b, at + 4);
        const size_t body = at + 8;
        if (size > b.size() - body) break; // espeak-ng may leave the size of a piped file open
        if (id == "fmt " && size >= 16) {
            if (u16(b, body) != 1 || u16(b, body + 2) != 1 || u16(b, body + 14) != 16)
                throw std::runtime_error(path.string() + " is not 16-bit mono PCM");
            out.rate = static_cast<int>(u32(b, body + 4));
            formatSeen = true;
        } else if (id == "data" && formatSeen) {
            for (size_t i = 0; i + 1 < size; i += 2)
                out.samples.push_back(static_cast<std::int16_t>(u16(b, body + i)) / 32768.0f);
        }
        at = body + size + (size & 1);
    }
    if (!formatSeen || out.samples.empty())
        throw std::runtime_error(path.string() + " holds no sound");
    return out;
}

// The word without the silence espeak-ng puts around it.
Buffer trimmed(const Buffer& in, int rate) {
    float peak = 0;
    for (float s : in)
        peak = std::max(peak, std::abs(s));
    const float floor = peak * 0.02f; // -34 dB under the word's peak
    size_t first = 0, last = in.size();
    while (first < in.size() && std::abs(in[first]) < floor)
        ++first;
    while (last > first && std::abs(in[last - 1]) < floor)
        --last;
    const size_t from = first - std::min(first, static_cast<size_t>(kLeadIn * rate));
    const size_t to = std::min(in.size(), last + static_cast<size_t>(kTail * rate));
    return Buffer(in.begin() + static_cast<std::ptrdiff_t>(from),
                  in.begin() + static_cast<std::ptrdiff_t>(to));
}

// Low-pass below the new Nyquist frequency (Blackman-windowed sinc), then every other sample.
Buffer halved(const Buffer& in) {
    constexpr int kTaps = 63;
    constexpr double kCutoff = 0.22; // of the input rate: 4.85 kHz at 22050 Hz
    std::vector<double> h(kTaps);
    double sum = 0;
    for (int i = 0; i < kTaps; ++i) {
        const double m = i - (kTaps - 1) / 2.0;
        const double sinc =
            m == 0 ? 2 * kCutoff
                   : std::sin(2 * std::numbers::pi * kCutoff * m) / (std::numbers::pi * m);
        const double x = 2 * std::numbers::pi * i / (kTaps - 1);
        h[static_cast<size_t>(i)] = sinc * (0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x));
        sum += h[static_cast<size_t>(i)];
    }
    Buffer out;
    for (size_t n = 0; n < in.size(); n += 2) {
        double acc = 0;
        for (int i = 0; i < kTaps; ++i) {
            const std::ptrdiff_t k = static_cast<std::ptrdiff_t>(n) + i - (kTaps - 1) / 2;
            if (k >= 0 && k < static_cast<std::ptrdiff_t>(in.size()))
                acc += h[static_cast<size_t>(i)] * in[static_cast<size_t>(k)];
        }
        out.push_back(static_cast<float>(acc / sum));
    }
    return out;
}

void fade(Buffer& b, int rate) {
    const size_t in = std::min(b.size(), static_cast<size_t>(kFadeIn * rate));
    const size_t out = std::min(b.size(), static_cast<size_t>(kFadeOut * rate));
    auto ramp = [](size_t i, size_t n) {
        return static_cast<float>(0.5 -
                                  0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / n));
    };
    for (size_t i = 0; i < in; ++i)
        b[i] *= ramp(i, in);
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= ramp(i, out);
}

double peakDb(const std::vector<short>& pcm) {
    int peak = 0;
    for (short s : pcm)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return toDb(peak / 32768.0);
}

// The loudness the voice is set to: the middle one of the finished effect clips' (every WAV
// file in `effectsDir` but the music).
double effectLoudnessDb(const fs::path& effectsDir) {
    std::vector<double> loudness;
    for (const fs::directory_entry& e : fs::directory_iterator(effectsDir)) {
        if (e.path().extension() != ".wav" || e.path().stem() == "music") continue;
        Spoken clip = readWav(e.path());
        loudness.push_back(loudnessDb(toPcm16(clip.samples), clip.rate));
    }
    if (loudness.empty()) throw std::runtime_error("no effect clips in " + effectsDir.string());
    std::sort(loudness.begin(), loudness.end());
    return loudness[loudness.size() / 2];
}

void require(bool ok, const std::string& clip, const std::string& problem) {
    if (!ok) throw std::runtime_error(clip + ": " + problem);
}

void writeClip(const Clip& clip, const fs::path& spokenDir, const fs::path& outDir,
               double targetDb) {
    const std::string name = clip.name;
    Spoken spoken = readWav(spokenDir / (name + ".wav"));
    require(spoken.rate == 2 * kVoiceRate, name,
            "espeak-ng spoke at " + std::to_string(spoken.rate) + " Hz, not 22050 Hz");
    Buffer b = halved(trimmed(spoken.samples, spoken.rate));
    fade(b, kVoiceRate);
    // Set to the effects' loudness, unless that would push the peak over the ceiling.
    const double gain = std::pow(10.0, (targetDb - loudnessDb(toPcm16(b), kVoiceRate)) / 20);
    for (float& s : b)
        s = static_cast<float>(s * gain);
    std::vector<short> pcm = toPcm16(b);
    if (peakDb(pcm) > kPeakCeilingDb) {
        scaleToPeakDb(b, kPeakCeilingDb - 0.1);
        pcm = toPcm16(b);
    }
    const double seconds = static_cast<double>(pcm.size()) / kVoiceRate;
    require(seconds >= kMinSeconds && seconds <= clip.maxSeconds, name,
            "length " + std::to_string(seconds) + " s is outside " + std::to_string(kMinSeconds) +
                "-" + std::to_string(clip.maxSeconds) + " s");
    require(peakDb(pcm) <= kPeakCeilingDb, name, "peak above -3 dBFS");
    require(pcm.front() == 0 && pcm.back() == 0, name, "does not start and end on silence");
    writeWav((outDir / (name + ".wav")).string(), pcm, kVoiceRate);
    std::printf("voice_clips: %-8s %6.3f s  %5zu samples at %d Hz  peak %6.2f dBFS  loudness "
                "%6.2f dBFS\n",
                name.c_str(), seconds, pcm.size(), kVoiceRate, peakDb(pcm),
                loudnessDb(pcm, kVoiceRate));
}

void addToManifest(const fs::path& outDir) {
    const fs::path path = outDir / "sounds.json";
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path.string() + " (run finish_sounds first)");
    nlohmann::ordered_json manifest = nlohmann::ordered_json::parse(in);
    in.close();
    for (const Clip& clip : kClips)
        manifest[clip.name] = std::string(clip.name) + ".wav";
    std::ofstream out(path, std::ios::trunc);
    out << manifest.dump(2) << '\n';
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: voice_clips spoken_dir effects_dir out_dir\n";
        return 1;
    }
    try {
        const double target = effectLoudnessDb(argv[2]);
        std::printf("voice_clips: the effects' middle loudness is %6.2f dBFS\n", target);
        for (const Clip& clip : kClips)
            writeClip(clip, argv[1], argv[3], target);
        addToManifest(argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "voice_clips: error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
