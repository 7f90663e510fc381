#pragma once

#include "signal.hpp"

#include <string>
#include <vector>

namespace sound {

struct NamedClip {
    std::string name;
    std::vector<short> pcm;
};

// The loudest moment of the mixes a child can make, as the players sum them (a plain sum of the
// voices, each at its own volume): every two effects started together over the music at its
// authored volume, and one effect tapped four times in quick succession over the music.
struct MixReport {
    double worstPeakDb = -200;
    std::string worstMix;
};

MixReport worstMix(const std::vector<NamedClip>& effects, double effectVolume,
                   const std::vector<short>& music, double musicVolume);

// Loudness of a clip: RMS over its loudest 100 ms, in dBFS.
double loudnessDb(const std::vector<short>& pcm, int sampleRate = kSampleRate);

} // namespace sound
