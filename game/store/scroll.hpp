// Scroll: a strip of the scene that drifts at a steady speed between the world x bounds -4 and
// 4, in legs. MoveBackward starts a drift to the right, which runs until the strip reaches 4;
// MoveForward a drift to the left, which runs until it reaches -4. A call for the direction
// the last bound does not allow waits for the other call.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class Scroll : public eng::ComponentOf<Scroll> {
  public:
    static constexpr const char* kTypeName = "Scroll";
    static constexpr float kBound = 4; // world x of either end of a leg
    static void describe(eng::Fields<Scroll>& f);
    static const eng::MethodTable& methodTable();

  private:
    bool dirRight = true; // a drift to +x may run; cleared at x >= 4, set at x <= -4

  public:
    float speed = 0; // world units per second

  private:
    bool backward = false; // drift right asked for
    bool forward = false;  // drift left asked for

  public:
    void MoveForward() {
        backward = false;
        forward = true;
    }
    void MoveBackward() {
        backward = true;
        forward = false;
    }

    void update() override;

  private:
    void moveAlongOwnX(float distance);
};

} // namespace game
