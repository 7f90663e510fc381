// The bot's finger made visible for a parent watching the demo: a soft ring above everything
// on the screen, which takes no pointer, follows the finger and shrinks while it presses.
#pragma once

#include "engine/core/handle.hpp"

namespace eng {
class World;
}

namespace game::autoplay {

class Finger;

class FingerMarker {
  public:
    static constexpr int kSortingOrder = 32000; // above ads and the parental gate

    explicit FingerMarker(eng::World& world);
    // Moves the ring to where the finger is; call once a frame after the finger's tick.
    void follow(const Finger& finger);
    // Takes the ring away: the demo is over.
    void hide();

  private:
    eng::World& world_;
    eng::ObjectId ring_;
};

} // namespace game::autoplay
