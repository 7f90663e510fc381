/*
 * Prepares spoken WAV clips and adds their names to the sound index. finishSpeech runs a fixed
 * chain: trimmed, halved, fade, a gain towards the target loudness, then conversion to 16 bits and
 * the limit checks. The target can come from effectLoudnessDb, which reads finished clips back
 * through readSpokenWav. Lengths here follow each clip's own rate, so fade takes a rate instead of
 * using toSamples, which is tied to kSampleRate. Failures are raised as exceptions.
 */
#include "speech.hpp"

#include "mix_check.hpp"
#include "wav_bytes.hpp"
#include "wav_writer.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

namespace sound {

namespace {

constexpr double kLeadIn = 0.015; // kept before the first sound of the words
constexpr double kTail = 0.04;    // kept after their last
constexpr double kSpeechFadeIn = 0.005;
constexpr double kSpeechFadeOut = 0.02;

// The words without the silence a synthesiser puts around them.
Buffer trimmed(const Buffer& in, int rate) {
    float peak = 0;
    for (float s : in)
        peak = std::max(peak, std::abs(s));
    // The threshold follows the clip's own peak, so quiet and loud recordings are trimmed alike.
    // In an all-zero clip it is 0, no sample lies below it, and the whole clip is kept.
    const float floor = peak * 0.02f; // -34 dB under the peak
    size_t first = 0, last = in.size();
    while (first < in.size() && std::abs(in[first]) < floor)
        ++first;
    while (last > first && std::abs(in[last - 1]) < floor)
        --last;
    // Taking at most `first` away keeps the unsigned subtraction from wrapping when the words
    // begin within the lead-in. At 22050 Hz the lead-in is 330 samples.
    const size_t from = first - std::min(first, static_cast<size_t>(kLeadIn * rate));
    const size_t to = std::min(in.size(), last + static_cast<size_t>(kTail * rate));
    return Buffer(in.begin() + static_cast<std::ptrdiff_t>(from),
                  in.begin() + static_cast<std::ptrdiff_t>(to));
}

// Low-pass below the new Nyquist frequency (Blackman-windowed sinc), then every other sample.
Buffer halved(const Buffer& in) {
    // An odd count gives the filter a middle tap, number 31, which sits on the sample being kept,
    // so the result is not shifted in time.
    constexpr int kTaps = 63;
    // Halving the rate puts the new Nyquist frequency at 0.25 of the input rate. The cutoff lies
    // below that to leave room for the filter's slope; content above it would fold back as false
    // tones.
    constexpr double kCutoff = 0.22; // of the input rate: 4.85 kHz at 22050 Hz
    std::vector<double> h(kTaps);
    double sum = 0;
    for (int i = 0; i < kTaps; ++i) {
        const double m = i - (kTaps - 1) / 2.0;
        // At m = 0 the quotient would be 0 / 0, so its limit, 2 * kCutoff, is used.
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
            // Taps that reach past either end are skipped, which treats the sound there as
            // silence.
            const std::ptrdiff_t k = static_cast<std::ptrdiff_t>(n) + i - (kTaps - 1) / 2;
            if (k >= 0 && k < static_cast<std::ptrdiff_t>(in.size()))
                acc += h[static_cast<size_t>(i)] * in[static_cast<size_t>(k)];
        }
        // Dividing by the sum of the taps makes a constant input keep its level.
        out.push_back(static_cast<float>(acc / sum));
    }
    return out;
}

void fade(Buffer& b, int rate) {
    const size_t in = std::min(b.size(), static_cast<size_t>(kSpeechFadeIn * rate));
    const size_t out = std::min(b.size(), static_cast<size_t>(kSpeechFadeOut * rate));
    auto ramp = [](size_t i, size_t n) {
        return static_cast<float>(0.5 -
                                  0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / n));
    };
    for (size_t i = 0; i < in; ++i)
        b[i] *= ramp(i, in);
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= ramp(i, out);
}

void require(bool ok, const std::string& clip, const std::string& problem) {
    if (!ok) throw std::runtime_error(clip + ": " + problem);
}

} // namespace

Spoken readSpokenWav(const std::filesystem::path& path) {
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
        const size_t size = wavU32(b, at + 4);
        const size_t body = at + 8;
        if (size > b.size() - body) break; // a piped file may leave its size open
        if (id == "fmt " && size >= 16) {
            if (wavU16(b, body) != 1 || wavU16(b, body + 2) != 1 || wavU16(b, body + 14) != 16)
                throw std::runtime_error(path.string() + " is not 16-bit mono PCM");
            out.rate = static_cast<int>(wavU32(b, body + 4));
            formatSeen = true;
        } else if (id == "data" && formatSeen) {
            // Takes samples in pairs of bytes and ignores an odd last byte.
            for (size_t i = 0; i + 1 < size; i += 2)
                out.samples.push_back(static_cast<std::int16_t>(wavU16(b, body + i)) / 32768.0f);
        }
        at = body + size + (size & 1);
    }
    if (!formatSeen || out.samples.empty())
        throw std::runtime_error(path.string() + " holds no sound");
    return out;
}

double peakDb(const std::vector<short>& pcm) {
    int peak = 0;
    for (short s : pcm)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return toDb(peak / 32768.0);
}

double effectLoudnessDb(const std::filesystem::path& effectsDir) {
    std::vector<double> loudness;
    for (const std::filesystem::directory_entry& e :
         std::filesystem::directory_iterator(effectsDir)) {
        if (e.path().extension() != ".wav" || e.path().stem() == "music") continue;
        const Spoken clip = readSpokenWav(e.path());
        loudness.push_back(loudnessDb(toPcm16(clip.samples), clip.rate));
    }
    if (loudness.empty()) throw std::runtime_error("no effect clips in " + effectsDir.string());
    // Directory order is unspecified, so sorting is what makes the choice repeatable. With an even
    // count the upper of the middle two is taken: of four clips, the third.
    std::sort(loudness.begin(), loudness.end());
    return loudness[loudness.size() / 2];
}

FinishedSpeech finishSpeech(const Spoken& spoken, const std::string& clip, double targetDb,
                            const SpeechLimits& limits) {
    const int rate = spoken.rate / 2;
    Buffer b = halved(trimmed(spoken.samples, spoken.rate));
    fade(b, rate);
    // Set to the effects' loudness, unless that would push the peak over the ceiling.
    const double gain = std::pow(10.0, (targetDb - loudnessDb(toPcm16(b), rate)) / 20);
    for (float& s : b)
        s = static_cast<float>(s * gain);
    std::vector<short> pcm = toPcm16(b);
    if (peakDb(pcm) > limits.peakCeilingDb) {
        // Starts again from the float samples, which were not clipped by toPcm16. The 0.1 dB
        // leaves room for rounding to 16 bits before the ceiling is checked again.
        scaleToPeakDb(b, limits.peakCeilingDb - 0.1);
        pcm = toPcm16(b);
    }
    const double seconds = static_cast<double>(pcm.size()) / rate;
    // A minSeconds above 0 turns an empty clip away here, before front() and back() are read
    // below.
    require(seconds >= limits.minSeconds && seconds <= limits.maxSeconds, clip,
            "length " + std::to_string(seconds) + " s is outside " +
                std::to_string(limits.minSeconds) + "-" + std::to_string(limits.maxSeconds) + " s");
    require(peakDb(pcm) <= limits.peakCeilingDb, clip,
            "peak above " + std::to_string(limits.peakCeilingDb) + " dBFS");
    require(pcm.front() == 0 && pcm.back() == 0, clip, "does not start and end on silence");
    return {std::move(pcm), rate, seconds};
}

void addToSoundIndex(const std::filesystem::path& outDir, const std::vector<std::string>& stems,
                     const std::string& extension) {
    const std::filesystem::path path = outDir / "sounds.json";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string() + " (run synth_sounds first)");
    nlohmann::ordered_json index = nlohmann::ordered_json::parse(in);
    // Closed before the same path is opened again with trunc, which empties it. The whole index is
    // already in memory by then.
    in.close();
    for (const std::string& stem : stems)
        index[stem] = stem + extension;
    // ordered_json keeps the existing order: a known stem is replaced in place and a new one goes
    // to the end, so repeated runs add no duplicates.
    std::ofstream out(path, std::ios::trunc);
    out << index.dump(2) << '\n';
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

} // namespace sound
