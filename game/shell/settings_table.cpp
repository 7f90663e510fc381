/*
 * Holds the checks and messages that do not depend on the settings struct, so the templates can
 * share them. The value check and the text parser return the problem as a string, and the
 * templates write a setting only when that string is empty.
 */
#include "game/shell/settings_table.hpp"

#include "engine/content/json_text.hpp"
#include "engine/content/suggest.hpp"

namespace game {

std::string settingValueProblem(const SettingRule& rule, const nlohmann::json& v) {
    const std::string got = ", got " + eng::shortJson(v);
    const std::string lowest = std::to_string(rule.lowest), highest = std::to_string(rule.highest);
    switch (rule.kind) {
    case SettingRule::Kind::Flag:
        return v.is_boolean() ? std::string() : "expected true or false" + got;
    case SettingRule::Kind::Number: {
        if (!v.is_number()) return std::string("expected a number of ") + rule.unit + got;
        double d = v.get<double>();
        // Both bounds are allowed: with a range of 0 to 10, 10 passes and 10.5 is refused.
        if (d >= rule.lowest && d <= rule.highest) return {};
        return "must be from " + lowest + " to " + highest + " " + rule.unit + got;
    }
    case SettingRule::Kind::WholeNumber:
        // The type test comes first because get would throw on a string. A JSON 3.0 is held as a
        // float, so it is refused where 3 passes.
        if (v.is_number_integer() && v.get<long long>() >= rule.lowest &&
            v.get<long long>() <= rule.highest)
            return {};
        return std::string("must be a whole number of ") + rule.unit + " from " + lowest + " to " +
               highest + got;
    }
    return {};
}

std::string notAnObjectProblem(KeyListing listing, const std::vector<std::string>& names,
                               const nlohmann::json& value) {
    std::string keys;
    if (listing == KeyListing::Names) {
        keys = "of " + eng::joinNames(names);
    } else {
        // An empty keys string marks the first name, which opens the brace; later names get a
        // comma instead.
        for (const std::string& n : names)
            keys += (keys.empty() ? "{\"" : ", \"") + n + "\": …";
        keys += "}";
    }
    return "expected an object " + keys + ", got " + eng::shortJson(value);
}

std::string unknownSettingProblem(std::string_view key, const std::vector<std::string>& names) {
    return "unknown key \"" + std::string(key) + "\"" + eng::didYouMean(key, names) +
           "; it takes " + eng::joinNames(names);
}

std::string parseSettingText(std::string_view key, std::string_view valueJson,
                             nlohmann::json& out) {
    eng::ParsedJson parsed = eng::parseContentJson(std::string(valueJson));
    if (!parsed.ok) return "\"" + std::string(key) + "\": " + parsed.error;
    // Reached only after a successful parse, so a bad text leaves the caller's value as it was.
    out = std::move(parsed.value);
    return {};
}

} // namespace game
