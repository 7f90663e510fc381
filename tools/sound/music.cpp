#include "music.hpp"

#include <array>

namespace sound {

namespace {

struct Step {
    int bar;
    double beat;     // within the bar
    double duration; // beats
    int midi;
};

// The tune: C major pentatonic only (C D E G A), so nothing clashes over the chords.
constexpr std::array<Step, 36> kMelody = {{
    {0, 0, 1, 76},     {0, 1, 1, 79},     {0, 2, 0.5, 81},   {0, 2.5, 0.5, 79}, {0, 3, 1, 76},
    {1, 0, 1, 72},     {1, 1, 1, 69},     {1, 2, 1, 72},     {1, 3, 1, 76},     {2, 0, 1, 74},
    {2, 1, 0.5, 72},   {2, 1.5, 0.5, 69}, {2, 2, 2, 72},     {3, 0, 1, 74},     {3, 1, 0.5, 76},
    {3, 1.5, 0.5, 74}, {3, 2, 2, 67},     {4, 0, 1, 76},     {4, 1, 1, 79},     {4, 2, 0.5, 81},
    {4, 2.5, 0.5, 84}, {4, 3, 1, 81},     {5, 0, 1, 79},     {5, 1, 1, 76},     {5, 2, 1, 72},
    {5, 3, 1, 76},     {6, 0, 0.5, 74},   {6, 0.5, 0.5, 76}, {6, 1, 1, 74},     {6, 2, 1, 72},
    {6, 3, 1, 69},     {7, 0, 1, 67},     {7, 1, 1, 69},     {7, 2, 2, 74},
}};

struct Chord {
    int root;                 // bass octave
    std::array<int, 3> triad; // pad voicing around middle C
};

// C Am F G, twice; G leads back into C across the loop seam.
constexpr std::array<Chord, 4> kChords = {{
    {48, {60, 64, 67}}, // C
    {45, {57, 60, 64}}, // Am
    {41, {57, 60, 65}}, // F
    {43, {55, 59, 62}}, // G
}};

const std::vector<Partial> kMusicBox = {{1, 1}, {2, 0.12}, {3, 0.04}};
const std::vector<Partial> kBass = {{1, 1}, {2, 0.3}, {3, 0.1}};
const std::vector<Partial> kPad = {{1, 1}, {2, 0.05}};

double beatSeconds() {
    return static_cast<double>(MusicTiming::kSamplesPerBeat) / kSampleRate;
}

double at(int bar, double beat) {
    return (bar * MusicTiming::kBeatsPerBar + beat) * beatSeconds();
}

Tone voice(double start, double length, int midi, double gain, Envelope env,
           const std::vector<Partial>& partials) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = midiToFreq(midi);
    t.gain = gain;
    t.env = env;
    t.partials = partials;
    return t;
}

} // namespace

Buffer makeMusicLoop() {
    Buffer b(MusicTiming::kLoopSamples, 0.0f);
    const double beat = beatSeconds();
    constexpr bool wrap = true;

    // Melody notes ring a little past their step and fade under the next one.
    for (const Step& s : kMelody)
        addTone(b,
                voice(at(s.bar, s.beat), s.duration * beat + 0.3, s.midi, 0.5, {0.015, 0.6, 0.3},
                      kMusicBox),
                wrap);

    for (int bar = 0; bar < MusicTiming::kBars; ++bar) {
        const Chord& chord = kChords[bar % kChords.size()];
        // Bass: the root on beat one, the fifth above on beat three.
        addTone(b, voice(at(bar, 0), 2 * beat + 0.1, chord.root, 0.45, {0.02, 1.0, 0.2}, kBass),
                wrap);
        addTone(b, voice(at(bar, 2), 2 * beat + 0.1, chord.root + 7, 0.4, {0.02, 1.0, 0.2}, kBass),
                wrap);
        // Pad: slow swell through the bar, released over the next bar's start.
        for (int n : chord.triad)
            addTone(b,
                    voice(at(bar, 0), MusicTiming::kBeatsPerBar * beat + 0.6, n, 0.07,
                          {0.5, 0, 0.7}, kPad),
                    wrap);
    }
    return b;
}

} // namespace sound
