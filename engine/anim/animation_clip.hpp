// AnimationClip: the authored motion of one animation state. Each track moves one property of
// the animated object, or of an object below it by relative path, through keyframes; between
// two keys the value follows the track's ease curve. Values are relative to the pose the
// object had when the state began: a scale track multiplies the pose scale, rotation adds
// degrees about z, offset adds to the position (parent units), alpha and tint multiply the
// colour of the object's Image or Text.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class TrackProperty { Scale, Rotation, Offset, Alpha, Tint };
enum class Ease { Linear, EaseIn, EaseOut, EaseInOut };

// Values carry as many numbers as the property has: scale and offset x, y; rotation and
// alpha one; tint r, g, b, a. Unused numbers are ignored.
using TrackValue = std::array<float, 4>;

struct Keyframe {
    float time = 0;
    TrackValue value{};
};

struct Track {
    TrackProperty property = TrackProperty::Scale;
    std::string path; // relative to the animated object; empty is the object itself
    Ease ease = Ease::Linear;
    std::vector<Keyframe> keys; // times ascending
};

struct AnimationClip {
    float duration = 0;
    bool loop = false;
    std::vector<Track> tracks;
};

// How many numbers a value of `p` has (1, 2 or 4).
int valueArity(TrackProperty p);
// The value that leaves the pose as it is (scale 1, rotation 0, …).
TrackValue neutralValue(TrackProperty p);
const char* propertyName(TrackProperty p);

float applyEase(Ease e, float f);
// The track's value at `time`: the first key's value before it, the last key's after it.
// A track without keys gives the neutral value.
TrackValue evaluate(const Track& track, float time);

// The time within the clip that `elapsed` seconds of playing show: wrapped when looping,
// held at the end otherwise.
float clipTime(const AnimationClip& clip, float elapsed);

// Empty when the clip can be played; otherwise what is wrong with it ("tracks[1]: key times
// must increase").
std::string clipProblem(const AnimationClip& clip);

} // namespace eng
