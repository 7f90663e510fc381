/*
 * Turns parsed JSON into an AnimationClip, working from the outside in: the clip object, then each
 * track, then each key's time and value. The first fault throws std::runtime_error, so a caller
 * gets a whole clip or none. The place being read is handed down beside the data, so that refuse
 * can name it. A track's property is read before its keys because it decides what shape their
 * values must have, and the finished clip goes through clipProblem as a whole.
 */
#include "engine/anim/clip_json.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace eng {

namespace {

using nlohmann::json;

[[noreturn]] void refuse(const std::string& where, const std::string& what) {
    throw std::runtime_error("animation clip: " + (where.empty() ? what : where + ": " + what));
}

// Where a value sits: a member, or a track's key. Spelled out only when something is refused.
struct Where {
    // A reference, not a copy: the string must outlive the Where, as the callers' local strings
    // and parameters do here.
    const std::string& base;
    // The largest std::size_t stands for "no key" and prints base alone. Key 2 under "tracks[0]"
    // prints "tracks[0].keys[2]".
    std::size_t key = static_cast<std::size_t>(-1);
    std::string text() const {
        return key == static_cast<std::size_t>(-1) ? base
                                                   : base + ".keys[" + std::to_string(key) + "]";
    }
};

[[noreturn]] void refuse(const Where& where, const std::string& what) {
    refuse(where.text(), what);
}

float number(const json& j, const Where& where) {
    if (!j.is_number()) refuse(where, "expected a number, found " + j.dump());
    // Times and values of authored clips are small; a huge one would turn into infinity.
    constexpr double kLargest = 1e6;
    // Tested as a double, before the narrowing to float. The negated <= also refuses a NaN, since
    // comparing one gives false.
    if (!(std::fabs(j.get<double>()) <= kLargest))
        refuse(where, "the number " + j.dump() + " is out of range (at most 1000000 either way)");
    return j.get<float>();
}

// `j` must already be known to be an object: key() of an iterator over another JSON type throws
// the library's own error, without the place.
void onlyMembers(const json& j, const std::string& where,
                 std::initializer_list<const char*> known) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || it.key() == k;
        if (!ok) refuse(where, "unknown member \"" + it.key() + "\"");
    }
}

struct Named {
    const char* name;
    int value;
};

// Finds the string by a case-sensitive search of the table and casts the number beside it to E, so
// E must be the enum the table was made from. A miss lists the accepted names; refuse never
// returns, hence no return at the end.
template <class E, std::size_t N>
E byName(const json& j, const Named (&table)[N], const std::string& where, const char* what) {
    if (!j.is_string()) refuse(where, std::string(what) + " must be a string");
    const std::string& s = j.get_ref<const std::string&>();
    for (const Named& n : table)
        if (s == n.name) return static_cast<E>(n.value);
    std::string all;
    for (const Named& n : table)
        all += all.empty() ? n.name : std::string(", ") + n.name;
    refuse(where, "unknown " + std::string(what) + " \"" + s + "\" (" + all + ")");
}

constexpr Named kProperties[] = {{"scale", int(TrackProperty::Scale)},
                                 {"rotation", int(TrackProperty::Rotation)},
                                 {"offset", int(TrackProperty::Offset)},
                                 {"alpha", int(TrackProperty::Alpha)},
                                 {"tint", int(TrackProperty::Tint)}};
constexpr Named kEases[] = {{"linear", int(Ease::Linear)},
                            {"easeIn", int(Ease::EaseIn)},
                            {"easeOut", int(Ease::EaseOut)},
                            {"easeInOut", int(Ease::EaseInOut)}};

TrackValue value(const json& j, TrackProperty p, const Where& where) {
    // Starting from the neutral value lets a tint of three numbers keep the neutral alpha.
    TrackValue v = neutralValue(p);
    switch (p) {
    case TrackProperty::Rotation:
    case TrackProperty::Alpha:
        // 15 and [15] read the same; a longer array goes on to number(), which refuses it.
        if (j.is_array() && j.size() == 1)
            v[0] = number(j[0], where);
        else
            v[0] = number(j, where);
        return v;
    case TrackProperty::Scale:
        // A single 1.2 becomes 1.2 on both axes. Otherwise scale shares the pair check of offset,
        // and propertyName puts the right name in the message.
        if (j.is_number()) {
            v[0] = v[1] = number(j, where);
            return v;
        }
        [[fallthrough]];
    case TrackProperty::Offset:
        if (!j.is_array() || j.size() != 2)
            refuse(where, std::string(propertyName(p)) + " needs [x, y], found " + j.dump());
        v[0] = number(j[0], where);
        v[1] = number(j[1], where);
        return v;
    case TrackProperty::Tint:
        if (!j.is_array() || (j.size() != 3 && j.size() != 4))
            refuse(where, "tint needs [r, g, b] or [r, g, b, a], found " + j.dump());
        for (std::size_t i = 0; i < j.size(); ++i)
            v[i] = number(j[i], where);
        return v;
    }
    return v;
}

Track track(const json& j, const std::string& where) {
    if (!j.is_object()) refuse(where, "a track must be an object");
    onlyMembers(j, where, {"property", "path", "ease", "keys"});
    Track t;
    if (!j.contains("property")) refuse(where, "has no \"property\"");
    t.property = byName<TrackProperty>(j["property"], kProperties, where, "property");
    if (j.contains("path")) {
        if (!j["path"].is_string()) refuse(where, "path must be a string");
        t.path = j["path"].get<std::string>();
    }
    if (j.contains("ease")) t.ease = byName<Ease>(j["ease"], kEases, where, "ease");
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        refuse(where, "needs \"keys\": a list of [time, value]");
    const json& keys = j["keys"];
    t.keys.reserve(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const Where at{where, k};
        const json& key = keys[k];
        if (!key.is_array() || key.size() != 2) refuse(at, "a key is [time, value]");
        t.keys.push_back({number(key[0], at), value(key[1], t.property, at)});
    }
    return t;
}

} // namespace

AnimationClip parseClip(const json& j) {
    if (!j.is_object()) refuse("", "a clip must be an object");
    onlyMembers(j, "", {"duration", "loop", "tracks"});
    AnimationClip clip;
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) refuse("loop", "must be true or false");
        clip.loop = j["loop"].get<bool>();
    }
    if (!j.contains("tracks") || !j["tracks"].is_array())
        refuse("", "needs \"tracks\": a list of tracks");
    const json& tracks = j["tracks"];
    for (std::size_t t = 0; t < tracks.size(); ++t)
        clip.tracks.push_back(track(tracks[t], "tracks[" + std::to_string(t) + "]"));
    if (j.contains("duration")) {
        const std::string member = "duration";
        clip.duration = number(j["duration"], Where{member});
    } else {
        // Needs the tracks read above: with last keys at 0.3 and 0.6 in two tracks, the clip lasts
        // 0.6.
        for (const Track& t : clip.tracks)
            for (const Keyframe& k : t.keys)
                clip.duration = std::max(clip.duration, k.time);
    }
    // Comes last so that it sees the final duration, given or derived. An empty string means no
    // problem.
    if (std::string problem = clipProblem(clip); !problem.empty()) refuse("", problem);
    return clip;
}

} // namespace eng
