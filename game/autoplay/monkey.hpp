// The monkey: before each of the bot's moves, up to N taps, double taps and drags at random
// places and moments: anywhere on the screen, or on something that takes the pointer (an ad,
// an arrow, a coin) or a place things are dropped on (the bag, the scanner). Seeded, so a run
// repeats exactly.
#pragma once

#include "game/autoplay/gestures.hpp"

#include <cstdint>
#include <random>

namespace eng {
class World;
}

namespace game::autoplay {

class Monkey {
  public:
    Monkey(eng::World& world, int most, std::uint64_t seed);

    // Queues between 0 and `most` gestures on the finger.
    void play(Finger& finger);
    int gestures() const { return gestures_; }

  private:
    eng::Vec2 somewhere();
    void trace(const std::string& detail);

    eng::World& world_;
    int most_;
    std::mt19937_64 random_;
    int gestures_ = 0;
};

} // namespace game::autoplay
