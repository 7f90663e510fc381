#pragma once

#include "signal.hpp"

#include <string>
#include <vector>

namespace sound {

// Rounds to 16-bit PCM, saturating (the callers keep peaks well below full scale).
std::vector<short> toPcm16(const Buffer& b);

// Writes a mono 16-bit PCM WAV file at `sampleRate`.
void writeWav(const std::string& path, const std::vector<short>& pcm, int sampleRate = kSampleRate);

} // namespace sound
