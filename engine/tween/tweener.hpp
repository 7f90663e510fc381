// Tweener: runs the tweens of its object, added by the tween functions (tween_api.hpp) when the
// first tween starts. It advances them once per frame by the frame's time while the object is
// active, so they pause with it and end with it.
//
// A tween starts moving in the frame after the one it was made in, wherever in the frame it was
// made; so a completion call that starts the next tween (a blink that re-arms its timer) has it
// run from the next frame. When a non-looping tween finishes, the first component of its
// completion target (default: the tweened object) that publishes the "oncomplete" method gets
// the call; with no such method an error line names the target's path and the method.
#pragma once

#include "engine/core/component.hpp"
#include "engine/tween/tween.hpp"

#include <cstdint>
#include <vector>

namespace eng {

class Tweener : public ComponentOf<Tweener> {
  public:
    static constexpr const char* kTypeName = "Tweener";

    Tweener() = default;
    // A copied object does not take over the running tweens of the original.
    Tweener(const Tweener& other) : ComponentOf<Tweener>(other) {}

    void add(TweenSettings settings);
    void pause();
    void resume();
    void stop(); // drops every tween where it stands, with no completion calls
    std::size_t count() const { return tweens_.size(); }

    void update() override;

  private:
    void complete(const TweenSettings& done);

    std::vector<Tween> tweens_;
    std::uint64_t lastFrame_ = 0;
};

// During a completion call: the "oncompleteparams" value of the tween that finished, or null
// when it had none. Null outside completion calls.
const TweenValue* tweenCompletionParams();

} // namespace eng
