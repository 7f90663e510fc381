// TouchAnswer: a thing that is not a control answers a touch: a character giggles, waves or
// bounces, a thing wobbles, squashes or pops, each with a small sound of its own. Bound in
// content: the object's picture takes the pointer and a Button on it calls TouchAnswer.Answer.
// With reduced motion every motion is a soft fade instead.
//
// The motion is added to the object's own rotation, scale or anchored position and taken off
// again, so whatever sets the other parts of its placement (an animator's rocking, a walk)
// goes on undisturbed; pick a motion that moves a part nothing else moves.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "game/shell/sound_manager.hpp"

namespace game {

class TouchAnswer : public eng::ComponentOf<TouchAnswer> {
  public:
    static constexpr const char* kTypeName = "TouchAnswer";
    static void describe(eng::Fields<TouchAnswer>& f);
    static const eng::MethodTable& methodTable();

    enum class Motion { Giggle, Wave, Bounce, Wobble, Squash, Pop };
    Motion motion = Motion::Wobble;
    SoundManager::Answer sound = SoundManager::Answer::Pop;
    float strength = 1; // how far it moves, 1 as authored for a thing about 150 pixels tall

    // A touch: the sound, and the motion from its start (a touch while it runs starts it over).
    void Answer();
    void update() override;
    void onDisable() override; // the motion stops and is taken off

    // The offset the motion adds at `t` seconds into it; false once it is over.
    struct Offset {
        float rotation = 0; // degrees
        eng::Vec2 scale{1, 1};
        eng::Vec2 shift{}; // canvas pixels
        float alpha = 1;
    };
    static bool offsetAt(Motion motion, bool reducedMotion, float strength, double t, Offset& out);

  private:
    void apply(const Offset& next);
    void settle();

    double startedAt_ = -1; // running while >= 0
    bool faded_ = false;    // the motion in this run is the reduced-motion fade
    Offset applied_;
    Offset rest_; // where it stood when the motion began: rotation, scale, and position in shift
    std::uint8_t baseAlpha_ = 255;
};

} // namespace game
