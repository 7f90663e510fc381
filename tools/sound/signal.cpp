#include "signal.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double raisedCosine(double x) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// Returns where sample `i` of a sound starting at `first` lands, extending `out` if needed.
size_t place(Buffer& out, size_t first, size_t i, bool wrap) {
    size_t at = first + i;
    if (wrap) return at % out.size();
    if (at >= out.size()) out.resize(at + 1, 0.0f);
    return at;
}

} // namespace

size_t toSamples(double seconds) {
    return static_cast<size_t>(std::llround(seconds * kSampleRate));
}

double midiToFreq(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

double envelopeAt(const Envelope& env, double t, double length) {
    if (t < 0 || t >= length) return 0;
    double level = 1;
    if (env.attack > 0 && t < env.attack) level *= raisedCosine(t / env.attack);
    if (env.decay > 0) level *= std::exp(-std::max(0.0, t - env.attack) / env.decay);
    const double releaseStart = length - env.release;
    if (env.release > 0 && t > releaseStart)
        level *= 1 - raisedCosine((t - releaseStart) / env.release);
    return level;
}

void addTone(Buffer& out, const Tone& tone, bool wrap) {
    const size_t first = toSamples(tone.start);
    const size_t count = toSamples(tone.length);
    const double glideTime = tone.glideTime > 0 ? tone.glideTime : tone.length;
    std::vector<double> phase(tone.partials.size(), 0.0);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double freq = tone.freq;
        if (tone.glideTo > 0)
            freq = tone.freq * std::pow(tone.glideTo / tone.freq, std::min(1.0, t / glideTime));
        double value = 0;
        for (size_t p = 0; p < tone.partials.size(); ++p) {
            value += tone.partials[p].gain * std::sin(phase[p]);
            phase[p] =
                std::fmod(phase[p] + kTwoPi * freq * tone.partials[p].ratio / kSampleRate, kTwoPi);
        }
        const double level = tone.gain * envelopeAt(tone.env, t, tone.length);
        out[place(out, first, i, wrap)] += static_cast<float>(value * level);
    }
}

void addNoise(Buffer& out, const Noise& noise) {
    const size_t first = toSamples(noise.start);
    const size_t count = toSamples(noise.length);
    unsigned state = noise.seed ? noise.seed : 1;
    // Chamberlin state-variable filter, band-pass output.
    double low = 0, band = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 4294967295.0 * 2 - 1;
        const double centre =
            noise.centreFrom * std::pow(noise.centreTo / noise.centreFrom, t / noise.length);
        const double f = 2 * std::sin(std::numbers::pi * centre / kSampleRate);
        const double high = white - low - band / noise.q;
        band += f * high;
        low += f * band;
        const double level = noise.gain * envelopeAt(noise.env, t, noise.length);
        out[place(out, first, i, false)] += static_cast<float>(band * level);
    }
}

double peakOf(const Buffer& b) {
    double peak = 0;
    for (float s : b)
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

double toDb(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : -200;
}

void scaleToPeakDb(Buffer& b, double peakDb) {
    const double peak = peakOf(b);
    if (peak <= 0) return;
    const double gain = std::pow(10.0, peakDb / 20) / peak;
    for (float& s : b)
        s = static_cast<float>(s * gain);
}

void fadeEdges(Buffer& b, double fadeIn, double fadeOut) {
    const size_t in = std::min(b.size(), toSamples(fadeIn));
    const size_t out = std::min(b.size(), toSamples(fadeOut));
    for (size_t i = 0; i < in; ++i)
        b[i] *= static_cast<float>(raisedCosine(static_cast<double>(i) / in));
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(raisedCosine(static_cast<double>(i) / out));
}

} // namespace sound
