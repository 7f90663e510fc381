/*
 * Turns the public tween calls into work for an object's Tweener. The four starting functions
 * share start(), which reads the table, logs its problems and adds the tween, creating the Tweener
 * if needed. The pause, resume and stop functions walk the object tree and act on the Tweeners
 * they find.
 */
#include "engine/tween/tween_api.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tweener.hpp"

#include <string>
#include <vector>

namespace eng {
namespace {

void start(Object& object, TweenKind kind, std::string_view call, const TweenArgs& args) {
    std::vector<std::string> problems;
    TweenSettings settings = readTweenSettings(kind, args, problems);
    // Problems don't stop the tween: the settings already hold usable defaults.
    for (const std::string& p : problems)
        object.world().log().warning(object.path() + ": " + std::string(call) + ": " + p);
    tweenerOf(object).add(std::move(settings));
}

// Visits the object before its children and looks Tweeners up with get, so objects without one
// don't gain one.
template <class F> void forTree(Object& object, const F& fn) {
    if (Tweener* t = object.get<Tweener>()) fn(*t);
    for (Object* child : object.children())
        forTree(*child, fn);
}

} // namespace

Tweener& tweenerOf(Object& object) {
    if (Tweener* t = object.get<Tweener>()) return *t;
    return object.add<Tweener>();
}

void scaleTo(Object& o, const TweenArgs& a) {
    start(o, TweenKind::Scale, "scaleTo", a);
}
void rotateBy(Object& o, const TweenArgs& a) {
    start(o, TweenKind::Rotate, "rotateBy", a);
}
void shakePosition(Object& o, const TweenArgs& a) {
    start(o, TweenKind::Shake, "shakePosition", a);
}
void punchPosition(Object& o, const TweenArgs& a) {
    start(o, TweenKind::Punch, "punchPosition", a);
}

// Marks only tweens that exist now; no paused state is kept for later ones.
void pauseAll(Object& object) {
    forTree(object, [](Tweener& t) { t.pause(); });
}
void resumeAll(Object& object) {
    forTree(object, [](Tweener& t) { t.resume(); });
}
void stopAll(Object& object) {
    forTree(object, [](Tweener& t) { t.stop(); });
}

} // namespace eng
