#include "game/autoplay/gestures.hpp"

#include "engine/core/world.hpp"

#include <algorithm>

namespace game::autoplay {

void Finger::push(Step::Kind kind, eng::Vec2 at, double after) {
    queue_.push_back({kind, at, std::max(0.0, after)});
}

void Finger::tap(eng::Vec2 at, double hold) {
    push(Step::Kind::Down, at, 0);
    push(Step::Kind::Up, at, hold);
}

void Finger::drag(eng::Vec2 from, eng::Vec2 to, double seconds, int moves) {
    moves = std::max(moves, 2);
    push(Step::Kind::Down, from, 0);
    for (int k = 1; k <= moves; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(moves);
        // ease in and out, as a hand speeds up and slows down
        float s = t * t * (3 - 2 * t);
        push(Step::Kind::Move, from + (to - from) * s, seconds / moves);
    }
    push(Step::Kind::Up, to, 0);
}

void Finger::rest(double seconds) {
    push(Step::Kind::Rest, position_, seconds);
}

void Finger::tick() {
    using Kind = eng::PointerEvent::Kind;
    const double now = world_.time();
    while (!queue_.empty()) {
        if (stepStart_ < 0) stepStart_ = now;
        const Step s = queue_.front(); // a copy: it is popped below
        if (now - stepStart_ + 1e-9 < s.after) return;
        switch (s.kind) {
        case Step::Kind::Down:
            world_.input().pushPointer({Kind::Down, s.at});
            down_ = true;
            break;
        case Step::Kind::Move:
            world_.input().pushPointer({Kind::Move, s.at});
            break;
        case Step::Kind::Up:
            world_.input().pushPointer({Kind::Up, s.at});
            down_ = false;
            break;
        case Step::Kind::Rest:
            break;
        }
        if (s.kind != Step::Kind::Rest) position_ = s.at;
        const Step::Kind done = s.kind; // `s` goes with the pop
        queue_.pop_front();
        stepStart_ = now;
        // A release waits for the next frame after a press, as a real finger does.
        if (!queue_.empty() && queue_.front().after <= 0 && done == Step::Kind::Down) return;
        if (!queue_.empty() && queue_.front().kind == Step::Kind::Up && done == Step::Kind::Move)
            return;
    }
    stepStart_ = -1;
}

} // namespace game::autoplay
