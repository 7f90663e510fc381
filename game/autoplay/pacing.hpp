// How fast the bot's hand moves. Headless runs go as fast as the game allows a child to go
// (every press still a separate press, the next one past the double-tap interval); the
// desktop demo moves at a pace a parent can follow.
#pragma once

namespace game::autoplay {

struct Pacing {
    double tapHold;     // seconds between press and release
    double dragSeconds; // from pick-up to drop
    int dragMoves;      // pointer moves along a drag
    double pause;       // after each move, before looking again
    double afterScan;   // after an item went over the scanner (its price takes 1.5 s)
    double waitStep;    // looking again when there is nothing to do yet

    static constexpr Pacing fast() { return {1.0 / 60, 0.12, 6, 0.35, 1.6, 0.25}; }
    static constexpr Pacing demo() { return {0.12, 0.8, 40, 0.7, 1.8, 0.3}; }
};

} // namespace game::autoplay
