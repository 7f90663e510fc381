// A game.json section of settings ("play": {"coinsOneByOne": true, …}) read through a table of
// its keys: each key reads and checks its own value, an unknown key is named with the nearest
// known one, and a script may set one key from its JSON text. `Settings` is a plain struct.
#pragma once

#include "engine/content/json_text.hpp"
#include "engine/content/problems.hpp"
#include "engine/content/suggest.hpp"

#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

template <class Settings> struct SettingKey {
    const char* name;
    // Reads `value` into `out`, or adds a problem (its text starts with `at`).
    void (*read)(const nlohmann::json& value, Settings& out, eng::Problems& problems,
                 const std::string& at);
};

// Reads true or false into `out`.
inline void readSettingFlag(const nlohmann::json& v, bool& out, eng::Problems& problems,
                            const std::string& at) {
    if (!v.is_boolean()) {
        problems.add(at + ": expected true or false, got " + eng::shortJson(v));
        return;
    }
    out = v.get<bool>();
}

template <class Settings> class SettingsTable {
  public:
    explicit SettingsTable(std::span<const SettingKey<Settings>> keys) : keys_(keys) {}

    // One section (null: absent, the defaults stay) into `out`, every problem to `problems`.
    void read(const nlohmann::json* value, Settings& out, eng::Problems& problems) const {
        if (!value) return;
        if (!value->is_object()) {
            problems.add("expected an object of " + eng::joinNames(names()) + ", got " +
                         eng::shortJson(*value));
            return;
        }
        for (auto& [key, v] : value->items()) {
            const SettingKey<Settings>* k = find(key);
            if (!k)
                problems.add(unknown(key));
            else
                k->read(v, out, problems, quoted(k->name));
        }
    }

    // Sets one key of `settings` from its JSON text ("false"); returns what is wrong, empty
    // when it was set.
    std::string set(Settings& settings, std::string_view key, std::string_view valueJson) const {
        const SettingKey<Settings>* k = find(key);
        if (!k) return unknown(key);
        eng::ParsedJson parsed = eng::parseContentJson(std::string(valueJson));
        if (!parsed.ok) return quoted(key) + ": " + parsed.error;
        Settings changed = settings;
        eng::Problems problems;
        k->read(parsed.value, changed, problems, quoted(k->name));
        if (!problems.empty()) {
            std::string line = problems.lines().front();
            // a problem with no place in a file starts with the place's empty separator
            return line.starts_with(": ") ? line.substr(2) : line;
        }
        settings = changed;
        return {};
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const SettingKey<Settings>& k : keys_)
            out.emplace_back(k.name);
        return out;
    }

  private:
    const SettingKey<Settings>* find(std::string_view name) const {
        for (const SettingKey<Settings>& k : keys_)
            if (name == k.name) return &k;
        return nullptr;
    }
    static std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
    std::string unknown(std::string_view key) const {
        return "unknown key " + quoted(key) + eng::didYouMean(key, names()) + "; it takes " +
               eng::joinNames(names());
    }

    std::span<const SettingKey<Settings>> keys_;
};

} // namespace game
