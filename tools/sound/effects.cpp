#include "effects.hpp"

#include <array>

namespace sound {

namespace {

// Timbres. Bell partials stop at a few multiples so nothing gets shrill for small ears.
const std::vector<Partial> kPure = {{1, 1}};
const std::vector<Partial> kWarm = {{1, 1}, {2, 0.2}};
const std::vector<Partial> kMarimba = {{1, 1}, {3.93, 0.12}, {2, 0.08}};
const std::vector<Partial> kGlockenspiel = {{1, 1}, {2.76, 0.14}, {5.4, 0.04}};
const std::vector<Partial> kCoinBell = {{1, 1}, {2, 0.3}, {2.76, 0.1}, {4.2, 0.04}};
const std::vector<Partial> kSoftSquare = {{1, 1}, {3, 0.12}, {5, 0.03}};

Tone note(double start, double length, int midi, double gain, Envelope env,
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

// A soft wooden "tok": a quick falling tone over a short low body.
Buffer click() {
    Buffer b;
    Tone top = note(0, 0.07, 0, 1.0, {0.002, 0.012, 0.02}, kWarm);
    top.freq = 1300;
    top.glideTo = 900;
    addTone(b, top);
    Tone body = note(0, 0.07, 0, 0.6, {0.002, 0.02, 0.025}, kPure);
    body.freq = 420;
    addTone(b, body);
    return b;
}

// A bubbly upward "bloop" with a little sparkle on top.
Buffer itemPick() {
    Buffer b;
    Tone pop = note(0, 0.16, 0, 1.0, {0.003, 0.08, 0.05}, kWarm);
    pop.freq = 520;
    pop.glideTo = 1040;
    pop.glideTime = 0.07;
    addTone(b, pop);
    addTone(b, note(0.06, 0.16, 91, 0.3, {0.003, 0.05, 0.05}, kPure)); // G6
    return b;
}

// Up the C major chord on a marimba, the top note left to ring.
Buffer home() {
    Buffer b;
    const std::array<int, 4> arpeggio = {72, 76, 79, 84}; // C5 E5 G5 C6
    for (size_t i = 0; i < arpeggio.size(); ++i) {
        const double start = 0.11 * static_cast<double>(i);
        const bool last = i + 1 == arpeggio.size();
        addTone(b, note(start, 0.8 - start, arpeggio[i], last ? 0.9 : 0.65,
                        {0.004, last ? 0.28 : 0.16, 0.1}, kMarimba));
    }
    return b;
}

// The checkout's two quick beeps, rounded off so they do not bite.
Buffer scanner() {
    Buffer b;
    addTone(b, note(0, 0.09, 88, 1.0, {0.004, 0, 0.02}, kSoftSquare));    // E6
    addTone(b, note(0.12, 0.12, 93, 1.0, {0.004, 0, 0.03}, kSoftSquare)); // A6
    return b;
}

// A light tick of a terminal key: a breath of bright noise and a tiny click tone.
Buffer keys() {
    Buffer b;
    Noise tick;
    tick.length = 0.035;
    tick.centreFrom = 3000;
    tick.centreTo = 2000;
    tick.q = 2;
    tick.gain = 1.0;
    tick.env = {0.002, 0.006, 0.015};
    tick.seed = 7;
    addNoise(b, tick);
    Tone knock = note(0, 0.06, 0, 0.35, {0.002, 0.01, 0.02}, kPure);
    knock.freq = 900;
    addTone(b, knock);
    return b;
}

// A soft swish down into the bag, then a round plop.
Buffer itemPlaced() {
    Buffer b;
    Noise swish;
    swish.length = 0.22;
    swish.centreFrom = 2200;
    swish.centreTo = 500;
    swish.q = 1.2;
    swish.gain = 0.5;
    swish.env = {0.09, 0, 0.1};
    swish.seed = 11;
    addNoise(b, swish);
    Tone plop = note(0.16, 0.2, 0, 1.0, {0.003, 0.07, 0.06}, kWarm);
    plop.freq = 340;
    plop.glideTo = 110;
    plop.glideTime = 0.12;
    addTone(b, plop);
    return b;
}

// Two bright bell notes, B5 then E6, the second one ringing out.
Buffer coin() {
    Buffer b;
    addTone(b, note(0, 0.1, 83, 0.8, {0.002, 0.2, 0.03}, kCoinBell));
    addTone(b, note(0.08, 0.52, 88, 1.0, {0.002, 0.18, 0.12}, kCoinBell));
    return b;
}

// A quick climb up a glockenspiel, warmed by a soft low note.
Buffer play() {
    Buffer b;
    const std::array<int, 4> climb = {79, 84, 88, 91}; // G5 C6 E6 G6
    for (size_t i = 0; i < climb.size(); ++i) {
        const double start = 0.07 * static_cast<double>(i);
        const bool last = i + 1 == climb.size();
        addTone(b, note(start, 0.75 - start, climb[i], last ? 0.8 : 0.6,
                        {0.003, last ? 0.3 : 0.18, 0.12}, kGlockenspiel));
    }
    addTone(b, note(0, 0.5, 67, 0.3, {0.01, 0.2, 0.15}, kPure)); // G4
    return b;
}

// Two soft footsteps: low padded knocks, the second a little higher.
Buffer walk() {
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        Tone step = note(0.13 * i, 0.1, 0, i == 0 ? 0.9 : 1.0, {0.003, 0.03, 0.04}, kWarm);
        step.freq = i == 0 ? 180 : 220;
        step.glideTo = step.freq * 0.7;
        addTone(b, step);
        Noise scuff;
        scuff.start = 0.13 * i;
        scuff.length = 0.05;
        scuff.centreFrom = 900;
        scuff.centreTo = 600;
        scuff.q = 1.5;
        scuff.gain = 0.25;
        scuff.env = {0.003, 0.01, 0.02};
        scuff.seed = 3 + static_cast<unsigned>(i);
        addNoise(b, scuff);
    }
    return b;
}

// A closed door: two muted low knocks, a little flat, with no ring.
Buffer locked() {
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        Tone knock = note(0.12 * i, 0.09, 0, 1.0, {0.002, 0.02, 0.03}, kWarm);
        knock.freq = i == 0 ? 300 : 250;
        knock.glideTo = knock.freq * 0.8;
        addTone(b, knock);
    }
    return b;
}

// The list is done: a short bright "ta-da" up a major sixth, with a sparkle on top.
Buffer cheer() {
    Buffer b;
    addTone(b, note(0, 0.16, 79, 0.7, {0.003, 0.08, 0.04}, kGlockenspiel));    // G5
    addTone(b, note(0.12, 0.55, 88, 0.9, {0.003, 0.25, 0.12}, kGlockenspiel)); // E6
    addTone(b, note(0.12, 0.55, 84, 0.5, {0.003, 0.25, 0.12}, kGlockenspiel)); // C6
    addTone(b, note(0.24, 0.3, 96, 0.25, {0.003, 0.08, 0.08}, kPure));         // C7
    return b;
}

// The card meets the terminal: one clear, rounded beep.
Buffer cardTap() {
    Buffer b;
    addTone(b, note(0, 0.16, 86, 1.0, {0.004, 0, 0.04}, kSoftSquare)); // D6
    return b;
}

// Paid: three quick rising bell notes ending on a held major chord.
Buffer paid() {
    Buffer b;
    const std::array<int, 3> run = {76, 79, 84}; // E5 G5 C6
    for (size_t i = 0; i < run.size(); ++i) {
        const double start = 0.09 * static_cast<double>(i);
        const bool last = i + 1 == run.size();
        addTone(b, note(start, 0.7 - start, run[i], last ? 0.9 : 0.6,
                        {0.003, last ? 0.3 : 0.12, 0.12}, kCoinBell));
    }
    addTone(b, note(0.18, 0.5, 72, 0.3, {0.01, 0.25, 0.12}, kPure)); // C5 underneath
    return b;
}

// "Not there": a soft, friendly falling "boop", nothing sharp.
Buffer notThere() {
    Buffer b;
    Tone boop = note(0, 0.22, 0, 1.0, {0.01, 0.1, 0.06}, kPure);
    boop.freq = 420;
    boop.glideTo = 260;
    addTone(b, boop);
    return b;
}

// A touch on the resting screen: a slow, soft two-note lullaby chime, low and round.
Buffer hush() {
    Buffer b;
    addTone(b, note(0, 0.6, 69, 0.6, {0.04, 0.3, 0.2}, kPure));      // A4
    addTone(b, note(0.2, 0.65, 64, 0.5, {0.04, 0.32, 0.22}, kPure)); // E4
    return b;
}

// A receipt coming out of the till: a soft purring whirr of small ticks, then a tiny bell.
Buffer receiptPrint() {
    Buffer b;
    for (int i = 0; i < 7; ++i) {
        Noise tick;
        tick.start = 0.06 * i;
        tick.length = 0.04;
        tick.centreFrom = 1800;
        tick.centreTo = 1400;
        tick.q = 2.5;
        tick.gain = 0.5;
        tick.env = {0.003, 0.01, 0.02};
        tick.seed = 21 + static_cast<unsigned>(i);
        addNoise(b, tick);
    }
    addTone(b, note(0.42, 0.42, 91, 0.5, {0.002, 0.16, 0.1}, kCoinBell)); // G6
    return b;
}

// A leaf of the receipt book turned: a short paper swish.
Buffer receiptPage() {
    Buffer b;
    Noise swish;
    swish.length = 0.18;
    swish.centreFrom = 900;
    swish.centreTo = 2600;
    swish.q = 1.1;
    swish.gain = 0.8;
    swish.env = {0.05, 0, 0.08};
    swish.seed = 31;
    addNoise(b, swish);
    return b;
}

// A receipt touched: a light, papery double tick with a soft high note.
Buffer receiptTap() {
    Buffer b;
    Tone tick = note(0, 0.12, 84, 0.6, {0.002, 0.04, 0.04}, kMarimba); // C6
    addTone(b, tick);
    addTone(b, note(0.07, 0.16, 88, 0.45, {0.002, 0.05, 0.05}, kMarimba)); // E6
    return b;
}

constexpr std::array<EffectRecipe, 18> kRecipes = {{
    {"click", click, -10},
    {"item_pick", itemPick, -6},
    {"home", home, -5},
    {"scanner", scanner, -12},
    {"keys", keys, -11},
    {"item_placed", itemPlaced, -7},
    {"coin", coin, -6},
    {"play", play, -5},
    {"walk", walk, -5},
    {"locked", locked, -5},
    {"cheer", cheer, -6},
    {"card_tap", cardTap, -12},
    {"paid", paid, -6},
    {"not_there", notThere, -9},
    {"hush", hush, -12},
    {"receipt_print", receiptPrint, -10},
    {"receipt_page", receiptPage, -12},
    {"receipt_tap", receiptTap, -10},
}};

} // namespace

std::span<const EffectRecipe> effectRecipes() {
    return kRecipes;
}

} // namespace sound
