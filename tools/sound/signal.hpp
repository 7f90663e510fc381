#pragma once

#include <cstddef>
#include <vector>

// The finishing steps of the game's sounds: lengths in samples, peak levels, edge fades.
namespace sound {

constexpr int kSampleRate = 44100;

using Buffer = std::vector<float>;

size_t toSamples(double seconds);

double peakOf(const Buffer& b);
double toDb(double amplitude);
void scaleToPeakDb(Buffer& b, double peakDb);
// Raised-cosine fades over the first and last samples, so a clip never starts or ends on a step.
void fadeEdges(Buffer& b, double fadeIn, double fadeOut);

} // namespace sound
