// A settings object of game.json ("play": {"coinsOneByOne": true, …}) read through a table of
// rows, one a key: its name, the member of the plain struct it sets, the kind of value with its
// range, and its seed value (the one that restores the game as first designed; the struct's
// own initialisers are the defaults). The table reads the object at load, checks every value
// with a message naming the key, names an unknown key with the nearest known one, and lets a
// script set one key from its JSON text (`set play coinsOneByOne false`). Each world holds one
// value of the struct.
#pragma once

#include "engine/content/component_registry.hpp"
#include "engine/content/problems.hpp"
#include "engine/core/world_state.hpp"

#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

// The kind of value a key takes, and the range and unit its messages name.
struct SettingRule {
    enum class Kind {
        Flag,        // true or false
        Number,      // lowest … highest `unit`, fractions too
        WholeNumber, // lowest … highest `unit`, whole
    };
    Kind kind = Kind::Flag;
    int lowest = 0;
    int highest = 0;
    const char* unit = "";
};

// What is wrong with `value` under `rule` ("expected true or false, got 1"); empty when sound.
std::string settingValueProblem(const SettingRule& rule, const nlohmann::json& value);

// How the message for a section that is no object lists the keys: `of A, B` or
// `{"A": …, "B": …}`.
enum class KeyListing { Names, Braces };

// The messages every settings object shares, given its key names.
std::string notAnObjectProblem(KeyListing listing, const std::vector<std::string>& names,
                               const nlohmann::json& value);
std::string unknownSettingProblem(std::string_view key, const std::vector<std::string>& names);
// Parses a script's value text into `out`; returns what is wrong, empty when it parsed.
std::string parseSettingText(std::string_view key, std::string_view valueJson, nlohmann::json& out);

template <class S> struct SettingRow {
    const char* name;
    SettingRule rule;
    std::variant<bool S::*, double S::*, int S::*> field;
    const char* seed; // the seed value as JSON text ("false", "0")
};

template <class S>
constexpr SettingRow<S> flagSetting(const char* name, bool S::*field, const char* seed) {
    return {name, {SettingRule::Kind::Flag}, field, seed};
}
template <class S>
constexpr SettingRow<S> secondsSetting(const char* name, double S::*field, int highest,
                                       const char* seed) {
    return {name, {SettingRule::Kind::Number, 0, highest, "seconds"}, field, seed};
}
template <class S>
constexpr SettingRow<S> wholeSetting(const char* name, int S::*field, int lowest, int highest,
                                     const char* unit, const char* seed) {
    return {name, {SettingRule::Kind::WholeNumber, lowest, highest, unit}, field, seed};
}

// What the script runner and the parser see of any settings object.
class SettingsSection {
  public:
    virtual ~SettingsSection() = default;
    // Its key in game.json, and the word after `set` in a script.
    virtual const char* name() const = 0;
    // What is wrong with one key's value text, checked as in game.json; empty when sound.
    virtual std::string valueProblem(std::string_view key, std::string_view valueJson) const = 0;
    // Sets one key of `world`'s settings; returns what is wrong, empty when it was set (a bad
    // value changes nothing).
    virtual std::string set(eng::World& world, std::string_view key,
                            std::string_view valueJson) const = 0;
    // Lets game.json hold the object.
    virtual void registerIn(eng::ComponentRegistry& registry) const = 0;
};

template <class S> class SettingsObject final : public SettingsSection {
  public:
    // Called with a world's new settings, after they are its own (null: nothing more to do).
    using Apply = void (*)(eng::World& world, const S& settings);

    SettingsObject(const char* name, std::span<const SettingRow<S>> rows, KeyListing listing,
                   Apply apply = nullptr)
        : name_(name), rows_(rows), listing_(listing), apply_(apply) {}

    // The settings of `world` (the defaults until content is loaded). Main thread.
    const S& of(eng::World& world) const { return eng::worldStateRef<State>(world).settings; }

    // Makes `settings` those of `world`.
    void put(eng::World& world, const S& settings) const {
        eng::worldStateRef<State>(world).settings = settings;
        if (apply_) apply_(world, settings);
    }

    // Reads one object (null: absent, the defaults stay) into `out`, every problem to
    // `problems`.
    void read(const nlohmann::json* value, S& out, eng::Problems& problems) const {
        if (!value) return;
        if (!value->is_object()) {
            problems.add(notAnObjectProblem(listing_, names(), *value));
            return;
        }
        for (auto& [key, v] : value->items()) {
            if (const SettingRow<S>* row = find(key))
                store(*row, v, out, &problems);
            else
                problems.add(unknownSettingProblem(key, names()));
        }
    }

    // Every key at its seed value.
    S seeded() const {
        S out;
        for (const SettingRow<S>& row : rows_)
            store(row, nlohmann::json::parse(row.seed), out, nullptr);
        return out;
    }

    std::span<const SettingRow<S>> rows() const { return rows_; }

    const char* name() const override { return name_; }

    std::string valueProblem(std::string_view key, std::string_view valueJson) const override {
        S scratch;
        return setOne(scratch, key, valueJson);
    }

    std::string set(eng::World& world, std::string_view key,
                    std::string_view valueJson) const override {
        S settings = of(world);
        if (std::string problem = setOne(settings, key, valueJson); !problem.empty())
            return problem;
        put(world, settings);
        return {};
    }

    void registerIn(eng::ComponentRegistry& registry) const override {
        registry.addManifestSection(
            name_, [this](const nlohmann::json* value, eng::World& world, eng::Problems& problems) {
                S settings;
                read(value, settings, problems);
                put(world, settings);
            });
    }

  private:
    struct State {
        explicit State(eng::World&) {}
        S settings;
    };

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const SettingRow<S>& row : rows_)
            out.emplace_back(row.name);
        return out;
    }

    const SettingRow<S>* find(std::string_view key) const {
        for (const SettingRow<S>& row : rows_)
            if (key == row.name) return &row;
        return nullptr;
    }

    static std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

    // Checks `v` against the row and stores it in `out`; returns what is wrong (added to
    // `problems` too when given), empty when it was stored.
    static std::string store(const SettingRow<S>& row, const nlohmann::json& v, S& out,
                             eng::Problems* problems) {
        std::string problem = settingValueProblem(row.rule, v);
        if (!problem.empty()) {
            problem = quoted(row.name) + ": " + problem;
            if (problems) problems->add(problem);
            return problem;
        }
        std::visit([&](auto member) { out.*member = v.get<std::decay_t<decltype(out.*member)>>(); },
                   row.field);
        return {};
    }

    std::string setOne(S& settings, std::string_view key, std::string_view valueJson) const {
        const SettingRow<S>* row = find(key);
        if (!row) return unknownSettingProblem(key, names());
        nlohmann::json value;
        if (std::string problem = parseSettingText(key, valueJson, value); !problem.empty())
            return problem;
        return store(*row, value, settings, nullptr);
    }

    const char* name_;
    std::span<const SettingRow<S>> rows_;
    KeyListing listing_;
    Apply apply_;
};

} // namespace game
