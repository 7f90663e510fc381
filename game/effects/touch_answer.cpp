/*
 * Plays a short motion on top of whatever placement the object has. Answer() notes where the
 * object stands and when the motion began; each update() asks offsetAt() for the offset at the
 * elapsed time, and apply() adds only its difference from the offset already in place, so movement
 * from elsewhere is kept. At the end, or when disabled, the neutral offset is applied and settle()
 * clears the rounding left over. Opacity is the exception: it is computed from the stored
 * baseAlpha_ instead of by differences.
 */
#include "game/effects/touch_answer.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/draw_order.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include <cmath>

namespace game {

namespace {

constexpr double kPi = 3.14159265358979;

double secondsOf(TouchAnswer::Motion m) {
    using M = TouchAnswer::Motion;
    switch (m) {
    case M::Giggle:
        return 0.6;
    case M::Wave:
        return 0.8;
    case M::Bounce:
        return 0.5;
    case M::Wobble:
        return 0.5;
    case M::Squash:
        return 0.35;
    case M::Pop:
        return 0.3;
    }
    // Reached only by a value outside the enum's list.
    return 0.5;
}

constexpr double kFadeSeconds = 0.45;

// An image wins over a text on the same object. Null when there is neither, and then the
// reduced-motion fade changes nothing.
std::uint8_t* alphaOf(eng::Object& o) {
    if (auto* image = o.get<eng::Image>()) return &image->color.a;
    if (auto* text = o.get<eng::Text>()) return &text->color.a;
    return nullptr;
}

} // namespace

void TouchAnswer::describe(eng::Fields<TouchAnswer>& f) {
    // The numbers are the enum values themselves, so reordering Motion without changing this list
    // would make content pick the wrong motion.
    f.enumeration(
         "motion", &TouchAnswer::motion,
         {{"giggle", 0}, {"wave", 1}, {"bounce", 2}, {"wobble", 3}, {"squash", 4}, {"pop", 5}})
        .enumeration(
            "sound", &TouchAnswer::sound,
            {{"giggle", 0}, {"boing", 1}, {"pop", 2}, {"tok", 3}, {"pat", 4}, {"chime", 5}})
        .field("strength", &TouchAnswer::strength)
        .range(0, 4);
}

const eng::MethodTable& TouchAnswer::methodTable() {
    static const eng::MethodTable table = eng::MethodTable().add("Answer", &TouchAnswer::Answer);
    return table;
}

bool TouchAnswer::offsetAt(Motion m, bool reducedMotion, float strength, double t, Offset& out) {
    // Reset first, so a caller gets the neutral offset along with false when `t` is outside the
    // motion.
    out = {};
    const double length = reducedMotion ? kFadeSeconds : secondsOf(m);
    if (t < 0 || t >= length) return false;
    const double u = t / length, fade = 1 - u; // through the motion; what is left of it
    const auto k = static_cast<float>(strength);
    if (reducedMotion) {
        // Dips to 0.55 halfway and returns to 1; strength plays no part here.
        out.alpha = 1 - 0.45f * static_cast<float>(std::sin(kPi * u));
        return true;
    }
    switch (m) {
    case Motion::Giggle:
        // Four swings that die away: at strength 1 the first peak, at u = 1/16, is 7 * 0.9375,
        // about 6.6 degrees.
        out.rotation = k * 7 * static_cast<float>(std::sin(2 * kPi * 4 * u) * fade);
        out.scale = {1 + k * 0.04f * static_cast<float>(std::sin(kPi * u)),
                     1 + k * 0.04f * static_cast<float>(std::sin(kPi * u))};
        break;
    case Motion::Wave:
        out.rotation = k * 12 * static_cast<float>(std::sin(2 * kPi * 2 * u) * fade);
        break;
    case Motion::Bounce: // two hops, the second lower
        // The absolute value turns one full wave into two hops: at strength 1, 19.5 pixels at u =
        // 0.25 and 6.5 at u = 0.75.
        out.shift.y = k * 26 * static_cast<float>(std::abs(std::sin(2 * kPi * u)) * fade);
        break;
    case Motion::Wobble:
        out.rotation = k * 6 * static_cast<float>(std::sin(2 * kPi * 2.5 * u) * fade);
        break;
    case Motion::Squash: {
        // One axis grows as the other shrinks: at strength 1 and u = 0.25, s is 0.105, so 1.105
        // wide and 0.895 tall. Even at the authored limit of 4, s stays below 0.56, so no factor
        // reaches zero; apply() divides by them.
        const auto s = k * 0.14f * static_cast<float>(std::sin(2 * kPi * u) * fade);
        out.scale = {1 + s, 1 - s};
        break;
    }
    case Motion::Pop: {
        const auto s = 1 + k * 0.14f * static_cast<float>(std::sin(kPi * u));
        out.scale = {s, s};
        break;
    }
    }
    return true;
}

void TouchAnswer::Answer() {
    SoundManager::instance(world()).PlayAnswerSound(sound);
    // Only from rest: during a motion the object already carries an offset, and storing that as
    // rest_ or baseAlpha_ would make it permanent. A repeated touch therefore just moves
    // startedAt_.
    if (startedAt_ < 0) {
        eng::Object& o = object();
        faded_ = world().reducedMotion();
        if (std::uint8_t* a = alphaOf(o)) baseAlpha_ = *a;
        eng::Vec3 p = o.localPosition();
        rest_ = {o.localEuler.z, {o.localScale.x, o.localScale.y}, {p.x, p.y}, 1};
    }
    startedAt_ = world().time();
}

void TouchAnswer::update() {
    if (startedAt_ < 0) return;
    Offset next;
    if (offsetAt(motion, faded_, strength, world().time() - startedAt_, next)) {
        apply(next);
        return;
    }
    startedAt_ = -1;
    // Neutral values take off the last offset and, after a fade, write baseAlpha_ back.
    apply({});
    settle();
}

// Adding and taking off the offsets leaves rounding behind: what is within a hair of where the
// thing stood is put exactly there (what something else moved meanwhile stays moved).
void TouchAnswer::settle() {
    eng::Object& o = object();
    auto snap = [](float& v, float rest, float hair) {
        if (std::abs(v - rest) < hair) v = rest;
    };
    snap(o.localEuler.z, rest_.rotation, 1e-3f);
    snap(o.localScale.x, rest_.scale.x, 1e-5f);
    snap(o.localScale.y, rest_.scale.y, 1e-5f);
    eng::Vec3 p = o.localPosition();
    eng::Vec3 snapped = p;
    // rest_.shift holds the local position itself, not a distance in canvas pixels as in other
    // offsets.
    snap(snapped.x, rest_.shift.x, 1e-3f);
    snap(snapped.y, rest_.shift.y, 1e-3f);
    if (!(snapped == p)) o.setLocalPosition(snapped);
}

// Takes a running motion off at once, so the object is not left tilted, scaled or half faded while
// disabled.
void TouchAnswer::onDisable() {
    if (startedAt_ < 0) return;
    startedAt_ = -1;
    apply({});
    settle();
}

void TouchAnswer::apply(const Offset& next) {
    eng::Object& o = object();
    // With 5 degrees in place and 3 wanted, this adds -2. Scale does the same by ratio, since its
    // offsets multiply.
    o.localEuler.z += next.rotation - applied_.rotation;
    o.localScale.x *= next.scale.x / applied_.scale.x;
    o.localScale.y *= next.scale.y / applied_.scale.y;
    eng::Vec2 shift = next.shift - applied_.shift;
    // Canvas pixels; a thing placed in world units moves the same distance on screen.
    if (!o.hasRect()) shift = shift * eng::kWorldUnitsPerCanvasPixel;
    eng::Vec3 p = o.localPosition();
    if (shift.x != 0 || shift.y != 0) o.setLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
    // Skipped while both are 1, so motions that don't fade leave the opacity to others. The 0.5
    // rounds to nearest.
    if (std::uint8_t* a = alphaOf(o); a && (next.alpha != 1 || applied_.alpha != 1))
        *a = static_cast<std::uint8_t>(baseAlpha_ * next.alpha + 0.5f);
    // Must come last: the differences above are measured from the previous offset.
    applied_ = next;
}

} // namespace game
