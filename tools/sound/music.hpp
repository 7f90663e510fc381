#pragma once

#include "signal.hpp"

namespace sound {

// The background loop's timing. 90 beats a minute makes a beat exactly 29400 samples, so the
// loop is a whole number of bars to the sample.
struct MusicTiming {
    static constexpr int kBeatsPerMinute = 90;
    static constexpr int kBeatsPerBar = 4;
    static constexpr int kBars = 8;
    static constexpr size_t kSamplesPerBeat = kSampleRate * 60 / kBeatsPerMinute;
    static constexpr size_t kSamplesPerBar = kSamplesPerBeat * kBeatsPerBar;
    static constexpr size_t kLoopSamples = kSamplesPerBar * kBars;
};
static_assert(kSampleRate * 60 % MusicTiming::kBeatsPerMinute == 0, "beat must be whole samples");

// A calm pentatonic tune over C Am F G with a plucked bass and a quiet pad. Tails of the last
// notes wrap around to the start, so the last sample runs smoothly into the first.
Buffer makeMusicLoop();

} // namespace sound
