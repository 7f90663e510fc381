// Clips fluidsynth rendered from the project's scores (tools/sound/score_midi.py writes the MIDI
// files and the plan), finished for the game: effects start at their first sound, are cut to
// their length with a soft fade and set to their peak level; the music keeps one whole pass of
// its loop from the middle of the rendering.
#pragma once

#include "signal.hpp"

#include <string>
#include <vector>

namespace sound {

struct PlannedClip {
    std::string name;
    double peakDb = -6;
    double seconds = 0;     // an effect's length
    bool loop = false;      // the music
    double loopStart = 0;   // seconds into the rendering where the kept pass starts
    double loopSeconds = 0; // the pass's length
};

std::vector<PlannedClip> readPlan(const std::string& path);

// A 16-bit PCM WAV file at the game's sample rate, its channels mixed to one.
Buffer readRenderedWav(const std::string& path);

Buffer finishedEffect(const Buffer& rendered, const PlannedClip& clip);
Buffer finishedLoop(const Buffer& rendered, const PlannedClip& clip);

} // namespace sound
