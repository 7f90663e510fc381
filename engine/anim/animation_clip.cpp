/*
 * Evaluates keyframe tracks and checks clips before they are played. A caller turns elapsed time
 * into clip time with clipTime, then asks evaluate for each track's value, which finds the two
 * surrounding keys, eases the fraction between them and blends. clipProblem enforces the key order
 * that evaluate's search relies on. The functions keep no state.
 */
#include "engine/anim/animation_clip.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

std::string seconds(float s) {
    char buf[32];
    // The %g form keeps messages short: 0.5 rather than 0.500000.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(s));
    return buf;
}

} // namespace

int valueArity(TrackProperty p) {
    switch (p) {
    case TrackProperty::Scale:
    case TrackProperty::Offset:
        return 2;
    case TrackProperty::Rotation:
    case TrackProperty::Alpha:
        return 1;
    case TrackProperty::Tint:
        return 4;
    }
    return 1;
}

// Properties that multiply the pose are neutral at 1, those that add to it at 0.
TrackValue neutralValue(TrackProperty p) {
    switch (p) {
    case TrackProperty::Scale:
        return {1, 1, 0, 0};
    case TrackProperty::Alpha:
        return {1, 0, 0, 0};
    case TrackProperty::Tint:
        return {1, 1, 1, 1};
    case TrackProperty::Rotation:
    case TrackProperty::Offset:
        break;
    }
    return {};
}

const char* propertyName(TrackProperty p) {
    switch (p) {
    case TrackProperty::Scale:
        return "scale";
    case TrackProperty::Rotation:
        return "rotation";
    case TrackProperty::Offset:
        return "offset";
    case TrackProperty::Alpha:
        return "alpha";
    case TrackProperty::Tint:
        return "tint";
    }
    return "?";
}

// Expects f from 0 to 1 and maps both ends to themselves. At f = 0.25 the results are 0.25,
// 0.0625, 0.4375 and 0.125 in enum order; the two halves of EaseInOut meet at 0.5.
float applyEase(Ease e, float f) {
    switch (e) {
    case Ease::Linear:
        return f;
    case Ease::EaseIn:
        return f * f;
    case Ease::EaseOut:
        return f * (2 - f);
    case Ease::EaseInOut:
        return f < 0.5f ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f);
    }
    return f;
}

TrackValue evaluate(const Track& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return neutralValue(track.property);
    // These two returns leave a time strictly between the first and last key, so the search below
    // finds a key that is neither the first nor past the end, and both next and next - 1 can be
    // read.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key later than `time`; keys before it and after it bound the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    // With keys at 1 s (value 2) and 3 s (value 4), EaseIn at 1.5 s has fraction 0.25, eased to
    // 0.0625, giving 2.125.
    float f = span > 0 ? applyEase(track.ease, (time - a.time) / span) : 1.0f;
    TrackValue out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return out;
}

// For a duration of 2, an elapsed 5 gives 1 when looping and 2 when not. A loop at exactly 2 is
// back at 0. The zero check also keeps fmod from dividing by zero.
float clipTime(const AnimationClip& clip, float elapsed) {
    if (clip.duration <= 0) return 0;
    if (!clip.loop) return std::min(elapsed, clip.duration);
    return std::fmod(elapsed, clip.duration);
}

std::string clipProblem(const AnimationClip& clip) {
    if (!std::isfinite(clip.duration) || clip.duration < 0)
        return "duration must be zero or more seconds";
    for (std::size_t t = 0; t < clip.tracks.size(); ++t) {
        const Track& track = clip.tracks[t];
        // Spelled out only for a problem: every clip is checked on every load.
        auto where = [t] { return "tracks[" + std::to_string(t) + "]"; };
        if (track.keys.empty()) return where() + ": has no keys";
        for (std::size_t k = 0; k < track.keys.size(); ++k) {
            const Keyframe& key = track.keys[k];
            auto at = [&] { return where() + ".keys[" + std::to_string(k) + "]"; };
            // Finiteness is tested first because a NaN time would pass the comparisons that
            // follow.
            if (!std::isfinite(key.time) || key.time < 0) return at() + ": time must be 0 or more";
            if (key.time > clip.duration)
                return at() + ": time " + seconds(key.time) + " is past the duration " +
                       seconds(clip.duration);
            // Equal times are refused too, so neighbouring keys have a span above zero. In a clip
            // of duration 0 a track can therefore hold just one key, at 0.
            if (k > 0 && key.time <= track.keys[k - 1].time)
                return at() + ": key times must increase";
            for (float v : key.value)
                if (!std::isfinite(v)) return at() + ": value is not a finite number";
        }
    }
    return {};
}

} // namespace eng
