/*
 * Reads a tween's settings from its argument table and plays them on an object.
 * readTweenSettings() checks the table through Reader, which reports a bad value and falls back to
 * the default. Tween::advance() then runs a clock that starts below zero by the delay, fixes the
 * start state once the delay is over, and turns the clock into a progress from 0 to 1. apply()
 * writes the start value plus an offset for that progress, using the Channel of the tween's kind,
 * or dims the object when motion is reduced.
 */
#include "engine/tween/tween.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include <cmath>

namespace eng {
namespace {

// What each kind reads and writes, and how far from its start value it is at a progress.
struct Channel {
    const char* targetKey;
    Vec3 (*read)(const Object&);
    void (*write)(Object&, Vec3);
    // Reads *target without a check; apply() returns early when there is none.
    Vec3 (*offset)(const TweenSettings&, Vec3 from, float progress, Random&);
};

// Uses the distance from the start value, so the target is absolute: from 1 to 1.2, an ease value
// of 0.5 gives the offset 0.1 and the scale 1.1.
Vec3 scaleOffset(const TweenSettings& s, Vec3 from, float p, Random&) {
    return (*s.target - from) * ease(s.ease, p);
}
Vec3 rotateOffset(const TweenSettings& s, Vec3, float p, Random&) {
    return *s.target * (360.0f * ease(s.ease, p));
}
Vec3 shakeOffset(const TweenSettings& s, Vec3, float p, Random& random) {
    if (p >= 1) return {};
    // value() * 2 - 1 spreads 0..1 over -1..1, and 1 - p shrinks the reach: an amount of 2 at p =
    // 0.75 allows at most 0.5 either way.
    auto jitter = [&](float amount) { return (random.value() * 2 - 1) * amount * (1 - p); };
    return {jitter(s.target->x), jitter(s.target->y), jitter(s.target->z)};
}
Vec3 punchOffset(const TweenSettings& s, Vec3, float p, Random&) {
    return *s.target * ease(EaseType::Punch, p);
}

Vec3 readScale(const Object& o) {
    return o.localScale;
}
void writeScale(Object& o, Vec3 v) {
    o.localScale = v;
}
Vec3 readEuler(const Object& o) {
    return o.localEuler;
}
void writeEuler(Object& o, Vec3 v) {
    o.localEuler = v;
}
Vec3 readPosition(const Object& o) {
    return o.localPosition();
}
void writePosition(Object& o, Vec3 v) {
    o.setLocalPosition(v);
}

// In the order of TweenKind.
constexpr Channel kChannels[] = {
    {"scale", readScale, writeScale, scaleOffset},
    {"amount", readEuler, writeEuler, rotateOffset},
    {"amount", readPosition, writePosition, shakeOffset},
    {"amount", readPosition, writePosition, punchOffset},
};

constexpr float kGentleDim = 0.3f;

// The alpha of what the object shows: its picture's, else its label's.
std::uint8_t* alphaOf(Object& object) {
    if (auto* image = object.get<Image>()) return &image->color.a;
    if (auto* text = object.get<Text>()) return &text->color.a;
    return nullptr;
}

// The kind is used as an index, so a new TweenKind needs its row at the same place in kChannels.
const Channel& channelOf(TweenKind kind) {
    return kChannels[static_cast<int>(kind)];
}

struct Reader {
    const TweenArgs& args;
    std::vector<std::string>& problems;

    // A missing key is no problem and gives nothing silently; a value of another type is reported
    // and also gives nothing, so the caller's value_or supplies the default. A "time" given as the
    // text "2" is reported, not converted.
    template <class T> std::optional<T> get(std::string_view key, std::string_view wanted) {
        const TweenValue* v = args.find(key);
        if (!v) return std::nullopt;
        if (const T* t = v->as<T>()) return *t;
        problems.push_back("\"" + std::string(key) + "\" should be " + std::string(wanted) +
                           ", not " + std::string(v->kindName()));
        return std::nullopt;
    }

    // An enumeration given by value or by name.
    template <class E>
    std::optional<E> named(std::string_view key, std::string_view noun,
                           std::optional<E> (*parse)(std::string_view)) {
        const TweenValue* v = args.find(key);
        if (!v) return std::nullopt;
        if (const E* e = v->as<E>()) return *e;
        if (const std::string* name = v->as<std::string>()) {
            if (auto e = parse(*name)) return e;
            problems.push_back("unknown " + std::string(noun) + " \"" + *name + "\"");
            return std::nullopt;
        }
        problems.push_back("\"" + std::string(key) + "\" should be a name, not " +
                           std::string(v->kindName()));
        return std::nullopt;
    }

    float seconds(std::string_view key, float fallback) {
        float s = get<float>(key, "a number of seconds").value_or(fallback);
        // NaN fails this comparison too and ends up as 0.
        if (s >= 0) return s;
        problems.push_back("\"" + std::string(key) + "\" is negative; using 0");
        return 0;
    }
};

} // namespace

TweenSettings readTweenSettings(TweenKind kind, const TweenArgs& args,
                                std::vector<std::string>& problems) {
    const Channel& channel = channelOf(kind);
    static constexpr std::string_view kCommonKeys[] = {"time",
                                                       "delay",
                                                       "easetype",
                                                       "looptype",
                                                       "oncomplete",
                                                       "oncompletetarget",
                                                       "oncompleteparams"};
    // Entry keys are already lower-cased, so plain comparison with lower-case names is enough.
    // Only the kind's own target key is known: "amount" is reported for a scale tween.
    for (const auto& [key, value] : args.entries()) {
        bool known = key == channel.targetKey;
        for (std::string_view k : kCommonKeys)
            known = known || key == k;
        if (!known) problems.push_back("unknown key \"" + key + "\" ignored");
    }

    Reader r{args, problems};
    TweenSettings s;
    s.kind = kind;
    s.target = r.get<Vec3>(channel.targetKey, "a vector");
    // Each fallback is the member's own default, read from s before it is overwritten.
    s.time = r.seconds("time", s.time);
    s.delay = r.seconds("delay", s.delay);
    s.ease = r.named<EaseType>("easetype", "ease", parseEase).value_or(s.ease);
    s.loop = r.named<LoopType>("looptype", "loop mode", parseLoop).value_or(s.loop);
    s.onComplete = r.get<std::string>("oncomplete", "a method name").value_or("");
    s.onCompleteTarget = r.get<ObjectId>("oncompletetarget", "an object").value_or(ObjectId{});
    // Any type of value is accepted here, so it is copied without a type check.
    if (const TweenValue* params = args.find("oncompleteparams")) s.onCompleteParams = *params;
    // advance() divides by the time to count a loop's passes, so a looping tween can't have a time
    // of 0.
    if (s.loop != LoopType::None && s.time <= 0) {
        problems.push_back("a looping tween needs a time above 0; it runs once");
        s.loop = LoopType::None;
    }
    return s;
}

bool Tween::advance(Object& object, float dt, Random& random) {
    // Time beyond the delay is kept: a delay of 0.25 s with steps of 0.1 s begins at 0.05 s.
    clock_ += dt;
    if (clock_ < 0) return false; // still in its delay
    const Channel& channel = channelOf(settings_.kind);
    // Done once, after the delay, so the start value includes changes made while waiting. The
    // choice of reduced motion also holds for the whole tween. A single scale tween still moves
    // then, as its end size may matter to what follows.
    if (!begun_) {
        begun_ = true;
        if (settings_.target) from_ = channel.read(object);
        const bool moves = settings_.kind != TweenKind::Scale || settings_.loop != LoopType::None;
        gentle_ = settings_.target && moves && object.world().reducedMotion();
        if (std::uint8_t* a = alphaOf(object)) baseAlpha_ = *a;
    }
    const double pass = settings_.time;
    if (settings_.loop == LoopType::None) {
        if (pass <= 0 || clock_ >= pass) {
            // Progress is exactly 1 however far the last step overshot, so the end value is met.
            apply(object, 1, random);
            return true;
        }
        apply(object, static_cast<float>(clock_ / pass), random);
        return false;
    }
    // With a pass of 1 s, a clock of 1.25 gives one full pass and 0.25 within the next. Odd passes
    // of PingPong run backward, so its progress is 0.75, and the ease is retraced in reverse.
    double passes = std::floor(clock_ / pass);
    float within = static_cast<float>((clock_ - passes * pass) / pass);
    bool backward = settings_.loop == LoopType::PingPong && std::fmod(passes, 2.0) == 1.0;
    apply(object, backward ? 1 - within : within, random);
    return false;
}

void Tween::apply(Object& object, float progress, Random& random) const {
    if (!settings_.target) return;
    if (gentle_) {
        if (std::uint8_t* a = alphaOf(object)) {
            // The sine is 0 at both ends of a pass and 1 in the middle, so an alpha of 200 falls
            // to 140 and returns. Starting from baseAlpha_ each time keeps the dimming from adding
            // up.
            const float dim = 1 - kGentleDim * std::sin(3.14159265f * progress);
            *a = static_cast<std::uint8_t>(baseAlpha_ * dim + 0.5f);
        }
        return;
    }
    const Channel& channel = channelOf(settings_.kind);
    // The whole vector is rewritten from the fixed start value, so offsets don't pile up, but
    // other changes to it during the tween are overwritten. Of two tweens on one property, the one
    // applied later wins.
    channel.write(object, from_ + channel.offset(settings_, from_, progress, random));
}

} // namespace eng
