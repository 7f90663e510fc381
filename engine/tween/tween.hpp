// One tween on an object's local transform: what it changes, how long a pass takes, how it
// eases and loops, and what it calls when it is done.
//
// Kinds:
//   Scale  to the absolute local scale "scale";
//   Rotate by "amount" whole turns per axis (1 = 360 degrees) from the rotation at its start;
//   Shake  the local position by a random offset each frame, at most "amount" per axis, fading
//          out over the pass and back on the start position at its end (the ease is not used);
//   Punch  the local position by a jolt of "amount" that springs back (always the punch curve).
// Without its target key a tween changes nothing and is just a timer.
//
// Defaults, as the classic tween libraries have them: time 1 s, no delay, easeOutExpo, no loop.
// The delay is waited once, before the first pass. The start value is taken when the delay is
// over. A looping tween never completes, so only a non-looping one makes its completion call.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/loop_type.hpp"
#include "engine/tween/tween_args.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Object;
class Random;

enum class TweenKind { Scale, Rotate, Shake, Punch };

struct TweenSettings {
    TweenKind kind = TweenKind::Scale;
    std::optional<Vec3> target; // "scale" or "amount"; none: a timer
    float time = 1;             // seconds per pass
    float delay = 0;
    EaseType ease = EaseType::OutExpo;
    LoopType loop = LoopType::None;
    std::string onComplete;    // method name; empty: no call
    ObjectId onCompleteTarget; // none: the tweened object
    std::optional<TweenValue> onCompleteParams;
};

// Reads a call's table. Each problem (unknown key, value of the wrong kind, unknown ease or loop
// name, negative time) is described in `problems` and the default is kept.
TweenSettings readTweenSettings(TweenKind kind, const TweenArgs& args,
                                std::vector<std::string>& problems);

class Tween {
  public:
    Tween(TweenSettings settings, std::uint64_t madeInFrame)
        : settings_(std::move(settings)), madeInFrame_(madeInFrame), clock_(-settings_.delay) {}

    // Moves the tween on by `dt` seconds and applies it to `object`; true once a non-looping
    // tween has applied its end value.
    bool advance(Object& object, float dt, Random& random);

    const TweenSettings& settings() const { return settings_; }
    TweenSettings& settings() { return settings_; }
    std::uint64_t madeInFrame() const { return madeInFrame_; }
    bool paused = false;

  private:
    void apply(Object& object, float progress, Random& random) const;

    TweenSettings settings_;
    std::uint64_t madeInFrame_;
    double clock_; // seconds since the delay ended; negative while waiting
    bool begun_ = false;
    Vec3 from_{};
    // With reduced motion a shake, a punch, a turn or a looping pulse moves nothing: the
    // object's picture or label dims a little and back over each pass instead.
    bool gentle_ = false;
    std::uint8_t baseAlpha_ = 255;
};

} // namespace eng
