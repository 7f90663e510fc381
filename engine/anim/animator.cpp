/*
 * Plays one named clip at a time on an object and the objects below it. The first update after a
 * state is chosen records each target's pose; each update then mixes the tracks into one change
 * per target and writes the recorded pose combined with that change, so nothing accumulates from
 * frame to frame. Changing state, turning off, disabling or a switch of the reduced-motion setting
 * writes the pose back before another is recorded. trackTarget_ runs parallel to the clip's tracks
 * and mix_ to targets_, so they are valid only for the clip that was posed.
 */
#include "engine/anim/animator.hpp"

#include "engine/core/error.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace eng {

namespace {

// Marks a track in trackTarget_ that has nothing to drive, because its object or its colour was
// not found; show skips it.
constexpr std::size_t kNoTarget = static_cast<std::size_t>(-1);

unsigned bit(TrackProperty p) {
    return 1u << static_cast<unsigned>(p);
}
constexpr unsigned kColorBits =
    (1u << unsigned(TrackProperty::Alpha)) | (1u << unsigned(TrackProperty::Tint));

// Under reduced motion, tracks of these properties dim the object instead of moving it.
constexpr unsigned kMotionBits = (1u << unsigned(TrackProperty::Scale)) |
                                 (1u << unsigned(TrackProperty::Rotation)) |
                                 (1u << unsigned(TrackProperty::Offset));
// The most one motion track takes off the alpha: at its farthest point the factor is 0.7.
constexpr float kGentleDim = 0.3f;

// How far a motion track is from its first key at `v`, from 0 to 1 of the farthest it goes.
float motionShare(const Track& track, const TrackValue& v) {
    // Distance is the larger of the x and y differences. With offset keys (0,0), (10,0) and (0,20)
    // the farthest is 20, so a value of (10,0) gives 0.5. A track that stays at its first value
    // gives 0, which avoids dividing by zero.
    if (track.keys.empty()) return 0;
    const TrackValue& first = track.keys.front().value;
    auto distance = [&](const TrackValue& x) {
        float d = 0;
        for (int k = 0; k < 2; ++k)
            d = std::max(d, std::abs(x[k] - first[k]));
        return d;
    };
    float farthest = 0;
    for (const Keyframe& key : track.keys)
        farthest = std::max(farthest, distance(key.value));
    return farthest > 0 ? std::min(1.0f, distance(v) / farthest) : 0;
}

// The channel times `by`, rounded half away from zero and kept within 0..255 (as lround and a
// clamp would give, without the library call each channel of each frame).
std::uint8_t scaled(std::uint8_t channel, float by) {
    const float x = channel * by;
    // NaN, and products past what lround can answer (x86 gives its smallest long), show 0.
    if (!(x > 0) || x >= 0x1p63f) return 0;
    if (x >= 255) return 255;
    const int whole = static_cast<int>(x);
    // For example 101 times 0.5 is 50.5 and becomes 51.
    return static_cast<std::uint8_t>(x - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

} // namespace

// The copy shares the state table through the pointer until addState replaces it on one side. The
// playing state, elapsed time and recorded pose are not carried over, so the copy does not write
// to the original's targets.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other), playerEnabled(other.playerEnabled),
      defaultState(other.defaultState), states_(other.states_) {}

void Animator::addState(std::string name, AnimationClip clip) {
    // Checked before anything changes, so a rejected clip leaves the animator as it was.
    if (std::string problem = clipProblem(clip); !problem.empty())
        throw std::runtime_error("animation state " + name + ": " + problem);
    if (name == state_) restorePose(); // the new clip takes its pose at the next update
    // Copy on write: a table shared with another animator is cloned first, so the new state does
    // not show up there.
    if (!states_)
        states_ = std::make_shared<States>();
    else if (states_.use_count() > 1)
        states_ = std::make_shared<States>(*states_);
    (*states_)[std::move(name)] = std::move(clip);
    // The cached clip pointer may point into the table just replaced, or the playing name may only
    // now exist.
    clipKnown_ = false;
}

bool Animator::hasState(std::string_view name) const {
    return states_ && states_->find(name) != states_->end();
}

// The lookup is cached until the state or the table changes. A null result is cached as well,
// which is why clipKnown_ is kept apart from the pointer.
const AnimationClip* Animator::currentClip() const {
    if (!clipKnown_) {
        clip_ = nullptr;
        if (states_)
            if (auto it = states_->find(state_); it != states_->end()) clip_ = &it->second;
        clipKnown_ = true;
    }
    return clip_;
}

float Animator::stateTime() const {
    const AnimationClip* clip = currentClip();
    return clip ? clipTime(*clip, elapsed_) : 0.0f;
}

// Turns true only after an update has posed the clip, so it is false right after play. clipTime
// holds elapsed_ at exactly the duration, so the comparison is met; a clip of duration 0 is
// finished after its first update.
bool Animator::finished() const {
    const AnimationClip* clip = currentClip();
    return clip && !clip->loop && posed_ && elapsed_ >= clip->duration;
}

void Animator::play(std::string_view name) {
    if (!hasState(name)) fail("no animation state " + std::string(name));
    // Without this the next takePose would record the old clip's animated values as the object's
    // own pose. Playing the current state again restarts it the same way.
    restorePose();
    state_ = std::string(name);
    clipKnown_ = false;
    elapsed_ = 0;
}

// Turning off puts the pose back but keeps state_ and elapsed_, so turning on again resumes at the
// same point in the clip.
void Animator::setOn(bool on) {
    if (on == playerEnabled) return;
    playerEnabled = on;
    if (on)
        chooseDefaultIfIdle();
    else
        restorePose();
}

void Animator::onEnable() {
    chooseDefaultIfIdle();
}

void Animator::onDisable() {
    restorePose();
}

// The default applies only while no state has been chosen, so enabling again does not override an
// earlier play.
void Animator::chooseDefaultIfIdle() {
    if (!playerEnabled || !state_.empty() || defaultState.empty()) return;
    if (!hasState(defaultState)) fail("no animation state " + defaultState);
    state_ = defaultState;
    clipKnown_ = false;
}

void Animator::update() {
    const AnimationClip* clip = playerEnabled ? currentClip() : nullptr;
    if (!clip) return;
    if (posed_ && gentle_ != world().reducedMotion()) restorePose(); // the setting changed
    // The update that takes the pose adds no time, so a newly played clip shows its start for one
    // frame.
    if (!posed_) {
        takePose(*clip);
    } else {
        // Kept within the clip so that a long-running loop does not lose precision.
        elapsed_ = clipTime(*clip, elapsed_ + world().deltaTime());
    }
    show(*clip);
    // Reported after show, so the tracks that did find their targets are already posed. The
    // exchange clears the text first, so the problem is raised once per pose and not every frame.
    if (!problem_.empty()) {
        std::string p = std::exchange(problem_, {});
        fail(p);
    }
}

void Animator::takePose(const AnimationClip& clip) {
    gentle_ = world().reducedMotion();
    mixKnown_ = false;
    targets_.clear();
    trackTarget_.assign(clip.tracks.size(), kNoTarget);
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const Track& track = clip.tracks[i];
        Object* o = object().find(track.path);
        if (!o) {
            problem_ = "animation state " + state_ + ": no object at \"" + track.path + "\"";
            continue;
        }
        // Tracks on the same object share one target: its pose is recorded once and their changes
        // combine.
        auto it = std::find_if(targets_.begin(), targets_.end(),
                               [&](const Target& t) { return t.object == o->id(); });
        if (it == targets_.end()) {
            Target t;
            t.object = o->id();
            t.scale = {o->localScale.x, o->localScale.y};
            t.rotation = o->localEuler.z;
            t.position = o->localPosition();
            targets_.push_back(t);
            // Taken again because push_back may have moved the vector's storage.
            it = targets_.end() - 1;
        }
        // Without a colour the track keeps kNoTarget, but the target stays in the list for other
        // tracks on the object.
        if ((bit(track.property) & kColorBits) && !it->colorField) {
            if (!findColor(*o, *it)) {
                problem_ = "animation state " + state_ + ": " + o->path() + " has no colour";
                continue;
            }
        }
        // Only the alpha bit is set here, so write leaves scale, rotation and position alone.
        if (gentle_ && (bit(track.property) & kMotionBits)) {
            // Dims instead; a thing with no colour to dim just holds still.
            if (it->colorField || findColor(*o, *it)) it->touched |= bit(TrackProperty::Alpha);
            trackTarget_[i] = static_cast<std::size_t>(it - targets_.begin());
            continue;
        }
        it->touched |= bit(track.property);
        trackTarget_[i] = static_cast<std::size_t>(it - targets_.begin());
    }
    posed_ = true;
}

// The colour an alpha or tint track multiplies: the first component field named "color"
// (the Image's or the Text's).
bool Animator::findColor(const Object& o, Target& t) {
    for (std::size_t c = 0; c < o.components().size(); ++c)
        for (const FieldInfo& f : o.components()[c]->fields())
            if (f.kind == FieldKind::Color && f.name == "color") {
                t.colorComponent = c;
                t.colorField = &f;
                t.color = *static_cast<Color*>(f.address(*o.components()[c]));
                return true;
            }
    return false;
}

// The address is worked out on each use from the component's index, and the index is checked
// because components may have been removed since the pose was taken.
Color* Animator::colorOf(Object& o, const Target& t) {
    if (!t.colorField || t.colorComponent >= o.components().size()) return nullptr;
    return static_cast<Color*>(t.colorField->address(*o.components()[t.colorComponent]));
}

void Animator::show(const AnimationClip& clip) {
    const float time = clipTime(clip, elapsed_);
    // A clip held at its end keeps the same time, so the last mix is reused. It is still written
    // each frame, which overrides changes made to those properties in between.
    if (mixKnown_ && time == mixTime_) {
        for (std::size_t i = 0; i < targets_.size(); ++i)
            write(targets_[i], mix_[i]);
        return;
    }
    mixTime_ = time;
    mixKnown_ = true;
    mix_.assign(targets_.size(), Mix{});
    // Multiplied and added changes start from a neutral Mix, so several tracks on one property
    // combine: scales 2 and 1.5 give 3, rotations 10 and 20 give 30.
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        if (trackTarget_[i] == kNoTarget) continue;
        Mix& m = mix_[trackTarget_[i]];
        TrackValue v = evaluate(clip.tracks[i], time);
        if (gentle_ && (bit(clip.tracks[i].property) & kMotionBits)) {
            // Halfway to its farthest point a track multiplies alpha by 1 - 0.3 x 0.5 = 0.85.
            m.tint[3] *= 1 - kGentleDim * motionShare(clip.tracks[i], v);
            continue;
        }
        switch (clip.tracks[i].property) {
        case TrackProperty::Scale:
            m.scale = {m.scale.x * v[0], m.scale.y * v[1]};
            break;
        case TrackProperty::Rotation:
            m.rotation += v[0];
            break;
        case TrackProperty::Offset:
            m.offset = m.offset + Vec2{v[0], v[1]};
            break;
        case TrackProperty::Alpha:
            m.tint[3] *= v[0];
            break;
        case TrackProperty::Tint:
            for (int k = 0; k < 4; ++k)
                m.tint[k] *= v[k];
            break;
        }
    }
    for (std::size_t i = 0; i < targets_.size(); ++i)
        write(targets_[i], mix_[i]);
}

void Animator::restorePose() {
    if (!posed_) return;
    // A default Mix changes nothing, so this writes back the recorded values of the touched
    // properties.
    for (const Target& t : targets_)
        write(t, Mix{});
    targets_.clear();
    trackTarget_.clear();
    posed_ = false;
}

// Shows the pose of `t` combined with `m` on the properties its tracks touch.
void Animator::write(const Target& t, const Mix& m) {
    // Targets are held by id and looked up each time; one that no longer exists is skipped.
    Object* o = world().get(t.object);
    if (!o) return;
    if (t.touched & bit(TrackProperty::Scale)) {
        o->localScale.x = t.scale.x * m.scale.x;
        o->localScale.y = t.scale.y * m.scale.y;
    }
    if (t.touched & bit(TrackProperty::Rotation)) o->localEuler.z = t.rotation + m.rotation;
    // Offsets are two-dimensional, so z goes back to its recorded value.
    if (t.touched & bit(TrackProperty::Offset))
        o->setLocalPosition({t.position.x + m.offset.x, t.position.y + m.offset.y, t.position.z});
    // Either colour bit rewrites the four channels from the recorded colour, not the current one,
    // so rounding does not build up.
    if (t.touched & kColorBits)
        if (Color* c = colorOf(*o, t))
            *c = {scaled(t.color.r, m.tint[0]), scaled(t.color.g, m.tint[1]),
                  scaled(t.color.b, m.tint[2]), scaled(t.color.a, m.tint[3])};
}

} // namespace eng
