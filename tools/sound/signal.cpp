/*
 * Shared arithmetic on sample buffers, in which times become sample counts at kSampleRate and
 * levels are in dB relative to an amplitude of 1.0.
 */
#include "signal.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {

namespace {

double raisedCosine(double x) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

} // namespace

size_t toSamples(double seconds) {
    return static_cast<size_t>(std::llround(seconds * kSampleRate));
}

double peakOf(const Buffer& b) {
    double peak = 0;
    for (float s : b)
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

double toDb(double amplitude) {
    // Silence has no finite logarithm, so -200 stands for it.
    return amplitude > 0 ? 20 * std::log10(amplitude) : -200;
}

void scaleToPeakDb(Buffer& b, double peakDb) {
    const double peak = peakOf(b);
    if (peak <= 0) return;
    // For a peak of 0.25 and a target of -6 dB the gain is 0.501 / 0.25, about 2.
    const double gain = std::pow(10.0, peakDb / 20) / peak;
    for (float& s : b)
        s = static_cast<float>(s * gain);
}

void fadeEdges(Buffer& b, double fadeIn, double fadeOut) {
    const size_t in = std::min(b.size(), toSamples(fadeIn));
    const size_t out = std::min(b.size(), toSamples(fadeOut));
    // The factor at i = 0 is 0, so both outermost samples become exactly zero. In a buffer shorter
    // than the two fades together they overlap and both apply.
    for (size_t i = 0; i < in; ++i)
        b[i] *= static_cast<float>(raisedCosine(static_cast<double>(i) / in));
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(raisedCosine(static_cast<double>(i) / out));
}

} // namespace sound
