#pragma once

#include <cstddef>
#include <vector>

// Small building blocks for synthesising the game's sounds: timed tones with envelopes,
// filtered noise, and the finishing steps (edge fades, peak normalisation).
namespace sound {

constexpr int kSampleRate = 44100;

using Buffer = std::vector<float>;

size_t toSamples(double seconds);

// Amplitude over a note's life. Everything stays inside the note's length: a raised-cosine
// attack, an optional exponential decay, and a raised-cosine release ending at exactly zero.
struct Envelope {
    double attack = 0.005;
    double decay = 0; // time constant in seconds; 0 holds the level
    double release = 0.02;
};

struct Partial {
    double ratio = 1; // of the note's frequency; need not be whole (bells, coins)
    double gain = 1;
};

struct Tone {
    double start = 0;  // seconds
    double length = 0; // seconds, release included
    double freq = 440;
    double glideTo = 0;   // end frequency of an exponential glide; 0 keeps the pitch
    double glideTime = 0; // seconds the glide takes; 0 glides over the whole note
    double gain = 1;
    Envelope env;
    std::vector<Partial> partials = std::vector<Partial>(1); // the fundamental alone
};

// Band-passed white noise whose centre moves from one frequency to another.
struct Noise {
    double start = 0;
    double length = 0;
    double centreFrom = 1000;
    double centreTo = 1000;
    double q = 1.5;
    double gain = 1;
    Envelope env;
    unsigned seed = 1;
};

// Mixes into `out`, growing it if needed. With `wrap`, samples past the end continue at the
// start instead, which is how a loop carries its last notes' tails over the seam.
void addTone(Buffer& out, const Tone& tone, bool wrap = false);
void addNoise(Buffer& out, const Noise& noise);

double envelopeAt(const Envelope& env, double t, double length);
double midiToFreq(int note);

double peakOf(const Buffer& b);
double toDb(double amplitude);
void scaleToPeakDb(Buffer& b, double peakDb);
// Raised-cosine fades over the first and last samples, so a clip never starts or ends on a step.
void fadeEdges(Buffer& b, double fadeIn, double fadeOut);

} // namespace sound
