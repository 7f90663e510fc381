// A whole autoplay over a booted game in simulated time: the bot (and the monkey, when asked)
// from wherever the game is through the stores, a fixed step a frame, never sleeping, or until
// the resting screen says the day's play time is up. A visit
// that makes no progress for `idleLimit` seconds, or takes longer than `visitLimit`, is a stuck
// state. Benchmarks and the headless host call this; the desktop drives the Bot itself.
#pragma once

#include "game/autoplay/pacing.hpp"

#include <cstdint>
#include <string>

namespace eng {
class World;
}

namespace game::autoplay {

struct RunSettings {
    int stores = 10;
    int monkey = 0; // most random gestures before each of the bot's moves; 0: none
    std::uint64_t seed = 1;
    bool tapsOnly = false; // the bot taps where it would drag
    Pacing pacing = Pacing::fast();
    double step = 1.0 / 60;
    double idleLimit = 90; // seconds without any change on the way
    // seconds for one store: a heavy monkey opens other stores on the way, each played through
    double visitLimit = 3600;
};

struct RunOutcome {
    bool finished = false;
    bool rested = false; // finished on the resting screen: the day's play time was up
    int visitsDone = 0;
    int store = 0; // 1-based store of the visit that got stuck
    double seconds = 0;
    std::uint64_t frames = 0;
    int moves = 0;
    int monkeyGestures = 0;
    std::string problem; // why it stopped, when it did not finish
};

RunOutcome playStores(eng::World& world, const RunSettings& settings);

} // namespace game::autoplay
