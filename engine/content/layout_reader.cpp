/*
 * Reads a rect object over the values `rect` already holds, so a key left out keeps what the
 * caller put there. Mistakes are reported and reading goes on, which lets one pass show several of
 * them; only a value that is no object stops at once. The anchors and size are checked together at
 * the end, after all keys are in.
 */
#include "engine/content/layout_reader.hpp"

#include "engine/content/field_values.hpp"
#include "engine/content/json_text.hpp"
#include "engine/content/suggest.hpp"

#include <algorithm>

namespace eng {

bool readRect(const nlohmann::json& value, RectLayout& rect, Problems& problems) {
    if (!value.is_object()) {
        problems.add("expected an object such as {\"size\": [w, h], \"pos\": [x, y]}, got " +
                     shortJson(value));
        return false;
    }
    static const std::vector<std::string> kKeys = {"anchor", "anchorMin", "anchorMax", "stretch",
                                                   "pivot",  "size",      "pos"};
    bool sound = true;
    for (auto& [key, v] : value.items())
        if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
            problems.add("unknown key \"" + key + "\"" + didYouMean(key, kKeys) +
                         "; a rect takes " + joinNames(kKeys));
            sound = false;
        }

    // True only when `out` was written. A missing key is no problem and leaves `out` as it was.
    // The range is tested first because readVec2 also refuses large numbers, and the shape message
    // would then mislead.
    auto point = [&](const char* key, Vec2& out) {
        auto it = value.find(key);
        if (it == value.end()) return false;
        if (std::string wrong = numberRangeProblem(*it); !wrong.empty()) {
            problems.add(std::string("\"") + key + "\": " + wrong);
            sound = false;
            return false;
        }
        if (auto v = readVec2(*it)) {
            out = *v;
            return true;
        }
        problems.add(std::string("\"") + key + "\" must be [x, y], got " + shortJson(*it));
        sound = false;
        return false;
    };

    bool stretch = false;
    if (auto s = value.find("stretch"); s != value.end()) {
        if (!s->is_boolean()) {
            problems.add("\"stretch\" must be true or false, got " + shortJson(*s));
            sound = false;
        } else {
            stretch = s->get<bool>();
        }
    }
    const bool anchor = value.contains("anchor");
    const bool minMax = value.contains("anchorMin") || value.contains("anchorMax");
    if ((stretch && (anchor || minMax)) || (anchor && minMax)) {
        problems.add("give one of \"stretch\", \"anchor\", or \"anchorMin\" and \"anchorMax\"");
        sound = false;
    }
    // Must come before the points are read, so that a "size" given with stretch replaces the zero.
    if (stretch) {
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
    }
    Vec2 a;
    if (point("anchor", a)) rect.anchorMin = rect.anchorMax = a;
    point("anchorMin", rect.anchorMin);
    point("anchorMax", rect.anchorMax);
    point("pivot", rect.pivot);
    point("size", rect.sizeDelta);
    point("pos", rect.anchoredPosition);

    if (rect.anchorMin.x > rect.anchorMax.x || rect.anchorMin.y > rect.anchorMax.y) {
        problems.add("anchorMin must not be right of or above anchorMax");
        sound = false;
    }
    // Only where the anchors meet is sizeDelta the whole extent. Where they lie apart it is added
    // to their span, so -20 on a span of 200 is a valid 180.
    if ((rect.anchorMin.x == rect.anchorMax.x && rect.sizeDelta.x < 0) ||
        (rect.anchorMin.y == rect.anchorMax.y && rect.sizeDelta.y < 0)) {
        problems.add("the size must not be negative");
        sound = false;
    }
    return sound;
}

} // namespace eng
