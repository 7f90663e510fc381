/*
 * Measures how loud clips get, alone and summed, without writing any audio. The mix search picks
 * one music position, sums candidate sets of voices sample by sample at that position, and keeps
 * the highest peak with its description. Loudness is separate: it slides a window over a single
 * clip. Nothing is shared between calls.
 */
#include "mix_check.hpp"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

constexpr double kTapGap = 0.09; // seconds between quick taps of one control

// Peak of music (from its loudest stretch) plus the given voices starting at their offsets.
double peakOf(const std::vector<const NamedClip*>& voices, const std::vector<size_t>& offsets,
              double effectVolume, const std::vector<short>& music, double musicVolume,
              size_t musicAt) {
    // The scan ends with the last voice, so music beyond that point is not measured.
    size_t length = 0;
    for (size_t i = 0; i < voices.size(); ++i)
        length = std::max(length, offsets[i] + voices[i]->pcm.size());
    double peak = 0;
    for (size_t t = 0; t < length; ++t) {
        // The music wraps like a loop; the empty check also prevents a modulo by zero. Sums are
        // not clamped: two full-scale effects at 0.6 reach 1.2, which shows as a peak above 0
        // dBFS.
        double sum =
            music.empty() ? 0 : musicVolume * music[(musicAt + t) % music.size()] / 32768.0;
        for (size_t i = 0; i < voices.size(); ++i)
            if (t >= offsets[i] && t - offsets[i] < voices[i]->pcm.size())
                sum += effectVolume * voices[i]->pcm[t - offsets[i]] / 32768.0;
        peak = std::max(peak, std::fabs(sum));
    }
    return peak;
}

size_t loudestSample(const std::vector<short>& pcm) {
    size_t at = 0;
    for (size_t i = 0; i < pcm.size(); ++i)
        if (std::abs(pcm[i]) > std::abs(pcm[at])) at = i;
    return at;
}

} // namespace

MixReport worstMix(const std::vector<NamedClip>& effects, double effectVolume,
                   const std::vector<short>& music, double musicVolume) {
    MixReport report;
    // The music joins at its own loudest moment.
    const size_t loudest = loudestSample(music);
    // Starts the music a tenth of a second early, so its peak lands after the effects' onset, or
    // at 0 if the peak comes sooner.
    const size_t musicAt = loudest > kSampleRate / 10 ? loudest - kSampleRate / 10 : 0;
    auto consider = [&](double peak, const std::string& what) {
        double db = toDb(peak);
        if (db > report.worstPeakDb) {
            report.worstPeakDb = db;
            report.worstMix = what;
        }
    };
    for (size_t a = 0; a < effects.size(); ++a) {
        // Starting at a pairs each effect with itself too.
        for (size_t b = a; b < effects.size(); ++b)
            consider(peakOf({&effects[a], &effects[b]}, {0, 0}, effectVolume, music, musicVolume,
                            musicAt),
                     effects[a].name + " + " + effects[b].name + " + music");
        std::vector<const NamedClip*> taps(4, &effects[a]);
        std::vector<size_t> offsets;
        // Offsets are 0, 0.09, 0.18 and 0.27 s, so a 0.2 s clip overlaps itself up to three deep.
        for (size_t k = 0; k < taps.size(); ++k)
            offsets.push_back(toSamples(kTapGap * static_cast<double>(k)));
        consider(peakOf(taps, offsets, effectVolume, music, musicVolume, musicAt),
                 "4 quick " + effects[a].name + " + music");
    }
    return report;
}

double loudnessDb(const std::vector<short>& pcm, int sampleRate) {
    const size_t window = static_cast<size_t>(sampleRate / 10);
    double best = 0, sum = 0;
    for (size_t i = 0; i < pcm.size(); ++i) {
        double s = pcm[i] / 32768.0;
        sum += s * s;
        // Dropping the oldest square keeps exactly one window in the sum.
        if (i >= window) {
            double old = pcm[i - window] / 32768.0;
            sum -= old * old;
        }
        if (i + 1 >= window) best = std::max(best, sum / static_cast<double>(window));
    }
    // A clip shorter than the window is averaged over its own length, not diluted with silence.
    if (pcm.size() < window) best = sum / static_cast<double>(std::max<size_t>(pcm.size(), 1));
    return toDb(std::sqrt(best));
}

} // namespace sound
