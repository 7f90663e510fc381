// A finger on the screen: taps and drags as timed pointer events, handed to the world's input
// at the start of each frame as a host hands over the events of its window.
#pragma once

#include "engine/core/math.hpp"
#include "engine/ui/input_system.hpp"

#include <deque>

namespace eng {
class World;
}

namespace game::autoplay {

class Finger {
  public:
    explicit Finger(eng::World& world) : world_(world) {}

    // Queued after whatever is still queued; times count from when the queue reaches them.
    void tap(eng::Vec2 at, double hold);
    void drag(eng::Vec2 from, eng::Vec2 to, double seconds, int moves);
    void rest(double seconds);

    // Hands over the events that are due; call once a frame before the world steps.
    void tick();
    bool idle() const { return queue_.empty(); }
    eng::Vec2 position() const { return position_; }
    bool down() const { return down_; }

  private:
    struct Step {
        enum class Kind { Down, Move, Up, Rest } kind;
        eng::Vec2 at;
        double after; // seconds after the step before it
    };
    void push(Step::Kind kind, eng::Vec2 at, double after);

    eng::World& world_;
    std::deque<Step> queue_;
    double stepStart_ = -1; // world time at which the front step's wait began
    eng::Vec2 position_{640, 360};
    bool down_ = false;
};

} // namespace game::autoplay
