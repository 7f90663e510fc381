// Tweens on an object's local transform, started by named-parameter tables (see tween.hpp for
// the kinds and tween_args.hpp for the tables):
//
//   eng::rotateBy(wheel, eng::TweenArgs().set("amount", eng::Vec3{0, 0, 1}).set("time", 2)
//                            .set("easeType", "linear").set("loopType", "loop"));
//   eng::scaleTo(star, eng::TweenArgs().set("time", 0.4f).set("onComplete", "blinkOff"));
//
// Problems in a table (unknown keys or names, values of the wrong kind) are logged as warnings
// naming the object, and the tween runs with the defaults in their place.
// pauseAll, resumeAll and stopAll act on the object and all objects below it; a tween started
// after pauseAll runs.
#pragma once

#include "engine/tween/tween_args.hpp"

namespace eng {

class Object;
class Tweener;

void scaleTo(Object& object, const TweenArgs& args);
void rotateBy(Object& object, const TweenArgs& args);
void shakePosition(Object& object, const TweenArgs& args);
void punchPosition(Object& object, const TweenArgs& args);

void pauseAll(Object& object);
void resumeAll(Object& object);
void stopAll(Object& object);

// The object's Tweener, added when it has none.
Tweener& tweenerOf(Object& object);

} // namespace eng
