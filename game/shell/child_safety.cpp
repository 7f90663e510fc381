#include "game/shell/child_safety.hpp"

#include "engine/ads/ad_clients.hpp"
#include "engine/content/json_text.hpp"
#include "engine/content/problems.hpp"
#include "engine/content/suggest.hpp"
#include "engine/core/world.hpp"
#include "engine/core/world_state.hpp"
#include "game/shell/parental_gate.hpp"

#include <vector>

namespace game {

namespace {

constexpr const char* kSection = "childSafety";

struct ChildSafetyState {
    explicit ChildSafetyState(eng::World&) {}
    ChildSafety settings;
};

ChildSafetyState& state(eng::World& world) {
    return eng::worldStateRef<ChildSafetyState>(world);
}

struct Key {
    const char* name;
    void (*read)(const nlohmann::json& value, ChildSafety& out, eng::Problems& problems,
                 const std::string& at);
};

void readFlag(const nlohmann::json& v, bool& out, eng::Problems& problems, const std::string& at) {
    if (!v.is_boolean()) {
        problems.add(at + ": expected true or false, got " + eng::shortJson(v));
        return;
    }
    out = v.get<bool>();
}

const Key kKeys[] = {
    {"parentalGate", [](const nlohmann::json& v, ChildSafety& out, eng::Problems& p,
                        const std::string& at) { readFlag(v, out.parentalGate, p, at); }},
    {"adTapGuardSeconds",
     [](const nlohmann::json& v, ChildSafety& out, eng::Problems& p, const std::string& at) {
         if (!v.is_number()) {
             p.add(at + ": expected a number of seconds, got " + eng::shortJson(v));
             return;
         }
         double s = v.get<double>();
         if (!(s >= 0 && s <= ChildSafety::kMaxGuardSeconds)) {
             p.add(at + ": must be from 0 to " + std::to_string(ChildSafety::kMaxGuardSeconds) +
                   " seconds, got " + eng::shortJson(v));
             return;
         }
         out.adTapGuardSeconds = s;
     }},
    {"adClickOut", [](const nlohmann::json& v, ChildSafety& out, eng::Problems& p,
                      const std::string& at) { readFlag(v, out.adClickOut, p, at); }},
    {"interstitialEvery",
     [](const nlohmann::json& v, ChildSafety& out, eng::Problems& p, const std::string& at) {
         if (!v.is_number_integer() || v.get<long long>() < 1 ||
             v.get<long long>() > ChildSafety::kMaxInterstitialEvery) {
             p.add(at + ": must be a whole number of finished stores from 1 to 100, got " +
                   eng::shortJson(v));
             return;
         }
         out.interstitialEvery = v.get<int>();
     }},
    {"interstitialAfterLightUp",
     [](const nlohmann::json& v, ChildSafety& out, eng::Problems& p, const std::string& at) {
         readFlag(v, out.interstitialAfterLightUp, p, at);
     }},
};

std::vector<std::string> keyNames() {
    std::vector<std::string> names;
    for (const Key& k : kKeys)
        names.emplace_back(k.name);
    return names;
}

const Key* findKey(std::string_view name) {
    for (const Key& k : kKeys)
        if (name == k.name) return &k;
    return nullptr;
}

std::string unknownKey(std::string_view key) {
    return "unknown key \"" + std::string(key) + "\"" + eng::didYouMean(key, keyNames()) +
           "; it takes " + eng::joinNames(keyNames());
}

} // namespace

const ChildSafety& childSafety(eng::World& world) {
    return state(world).settings;
}

void readChildSafety(const nlohmann::json* value, ChildSafety& out, eng::Problems& problems) {
    if (!value) return;
    if (!value->is_object()) {
        problems.add("expected an object {\"parentalGate\": …, \"adTapGuardSeconds\": …, "
                     "\"adClickOut\": …, \"interstitialEvery\": …, "
                     "\"interstitialAfterLightUp\": …}, got " +
                     eng::shortJson(*value));
        return;
    }
    for (auto& [key, v] : value->items()) {
        const Key* k = findKey(key);
        if (!k)
            problems.add(unknownKey(key));
        else
            k->read(v, out, problems, std::string("\"") + k->name + "\"");
    }
}

void applyChildSafety(eng::World& world, const ChildSafety& settings) {
    ChildSafetyState& s = state(world);
    s.settings = settings;
    eng::ads::adClients(world).stage().setTapPolicy(
        {settings.adTapGuardSeconds, settings.adClickOut});
    // The gate stands in the world's one link opener, in front of whatever opener the host
    // hands in, before or after this.
    world.links().setGuard([&world](const std::string&, std::function<void()> pass) {
        ParentalGate::whenGrownUp(world, std::move(pass));
    });
}

namespace {

// Reads one setting into `settings`; returns what is wrong, empty when it was read.
std::string readOneSetting(std::string_view key, std::string_view valueJson,
                           ChildSafety& settings) {
    const Key* k = findKey(key);
    if (!k) return unknownKey(key);
    eng::ParsedJson parsed = eng::parseContentJson(std::string(valueJson));
    if (!parsed.ok) return "\"" + std::string(key) + "\": " + parsed.error;
    eng::Problems problems;
    k->read(parsed.value, settings, problems, std::string("\"") + k->name + "\"");
    if (problems.empty()) return {};
    // Read outside any file: the line has no place in front of it.
    std::string line = problems.lines().front();
    return line.rfind(": ", 0) == 0 ? line.substr(2) : line;
}

} // namespace

std::string childSafetyValueProblem(std::string_view key, std::string_view valueJson) {
    ChildSafety scratch;
    return readOneSetting(key, valueJson, scratch);
}

std::string setChildSafety(eng::World& world, std::string_view key, std::string_view valueJson) {
    ChildSafety settings = childSafety(world);
    if (std::string problem = readOneSetting(key, valueJson, settings); !problem.empty())
        return problem;
    applyChildSafety(world, settings);
    return {};
}

void registerChildSafety(eng::ComponentRegistry& registry) {
    registry.addManifestSection(
        kSection, [](const nlohmann::json* value, eng::World& world, eng::Problems& problems) {
            ChildSafety settings;
            readChildSafety(value, settings, problems);
            applyChildSafety(world, settings);
        });
}

} // namespace game
