// The settings objects of game.json ("play", "childSafety", "familyRecords"), through the
// loader and through a script's `set NAME KEY VALUE`: the defaults, every key checked with its
// message, an unknown key named with the nearest one, a bad value that changes nothing, and the
// seed values that restore the game as first designed.
#include "engine/ads/ad_clients.hpp"
#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/world.hpp"
#include "game/parents/family_records.hpp"
#include "game/register_components.hpp"
#include "game/shell/child_safety.hpp"
#include "game/shell/play_settings.hpp"
#include "game/shell/settings_objects.hpp"
#include "tests/support/png_bytes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;
using namespace game;
using nlohmann::json;

namespace {

// Every key of `settings` and its value, as game.json would write them.
template <class S> json asJson(const SettingsObject<S>& object, const S& settings) {
    // Starts as an empty object and not as null, so that the result can be compared and patched as
    // an object from the start.
    json out = json::object();
    for (const SettingRow<S>& row : object.rows())
        std::visit([&](auto member) { out[row.name] = settings.*member; }, row.field);
    return out;
}

// The named object's settings in `world`, or those it would have with every seed.
json settingsOf(std::string_view section, World& world, bool seeded = false) {
    // A generic lambda, because each settings object has a settings struct of its own. With seeded
    // true the world is not consulted.
    auto pick = [&](const auto& object) {
        return asJson(object, seeded ? object.seeded() : object.of(world));
    };
    if (section == "play") return pick(playSettingsObject());
    if (section == "childSafety") return pick(childSafetyObject());
    if (section == "familyRecords") return pick(familyRecordsObject());
    // A settings object that has no branch above ends here: the failure is recorded and the caller
    // gets a null value.
    ADD_FAILURE() << "no settings object " << section;
    return {};
}

// `expected`'s keys hold their values in `actual`; the other keys their defaults.
void expectValues(std::string_view section, const json& actual, const char* expectedJson) {
    Services services;
    World fresh(services);
    // The defaults come from a world that nothing was loaded into, so the tables need not repeat
    // them and follow when a default changes.
    json expected = settingsOf(section, fresh);
    // A merge patch replaces just the keys it names. "{}" leaves the defaults as they are, and
    // {"adTapGuardSeconds": 2.5} changes that one number. A null in the patch would delete its
    // key, so rows must not use it as a value.
    expected.merge_patch(json::parse(expectedJson));
    // Whole objects are compared, so a key that changed without being named fails too. JSON
    // numbers compare by value, which lets 10 match 10.0.
    EXPECT_EQ(actual, expected);
}

// Loads a game.json with `sectionJson` as `section` ("" leaves it out) into `world`.
std::vector<std::string> load(World& world, const std::string& section,
                              const std::string& sectionJson) {
    // The smallest set of files that loads without a problem. The cases below count problems, so
    // anything reported must come from the section under test.
    MemorySource source;
    source.files["game.json"] =
        "{\"boot\": \"scenes/boot.json\"" +
        (sectionJson.empty() ? "" : ", \"" + section + "\": " + sectionJson) + "}";
    source.files["scenes/boot.json"] = R"({"name": "Boot"})";
    source.files["pictures/atlas.json"] = R"({"image": "atlas.png", "pictures": {}})";
    source.files["pictures/atlas.png"] = pngHeaderBytes(64, 64);
    source.files["sounds/sounds.json"] = "{}";
    ComponentRegistry registry;
    registerEngineComponents(registry);
    registerComponents(registry);
    // Just the problems are returned. The settings stay in the caller's world, to be read with
    // settingsOf.
    return loadContent(source, world, registry).problems;
}

// One game.json section and what loading it must lead to. The expected values count for refused
// rows as well: "{}" there says that the bad object left every default in place.
struct LoadCase {
    const char* section;
    const char* json;     // "" leaves the object out
    const char* problem;  // the one problem, in full; empty: it loads
    const char* expected; // the keys that differ from the defaults after loading
};

// Messages are compared in full, and those for an unknown key or a wrong shape list the object's
// keys. Adding, renaming or reordering a key therefore means editing these rows. For the ranges,
// adTapGuardSeconds takes 0 and 10 but refuses -0.5 and 11. interstitialEvery takes 1 and 100 but
// refuses 0 and 101, and also 2.5, which lies inside the range but is not whole.
const LoadCase kLoadCases[] = {
    // play: the defaults suit the youngest, every key flips, and is checked
    {"play", "", "", "{}"},
    {"play", "{}", "", "{}"},
    {"play", R"({"coinsOneByOne": false, "backLeavesAtOnce": true, "itemsApart": false,
                 "scanToDeskAtOnce": false})",
     "",
     R"({"coinsOneByOne": false, "backLeavesAtOnce": true, "itemsApart": false,
         "scanToDeskAtOnce": false})"},
    {"play", R"({"coinsOneByOne": 0})",
     "game.json: play: \"coinsOneByOne\": expected true or false, got 0", "{}"},
    {"play", R"({"backLeavesAtOnce": "yes"})",
     "game.json: play: \"backLeavesAtOnce\": expected true or false, got \"yes\"", "{}"},
    {"play", R"({"coinOneByOne": false})",
     "game.json: play: unknown key \"coinOneByOne\" (did you mean \"coinsOneByOne\"?); it takes "
     "coinsOneByOne, backLeavesAtOnce, itemsApart, scanToDeskAtOnce",
     "{}"},
    {"play", "[true]",
     "game.json: play: expected an object of coinsOneByOne, backLeavesAtOnce, itemsApart, "
     "scanToDeskAtOnce, got [true]",
     "{}"},

    // childSafety: the defaults are safe; the guard's seconds and the interstitial's count
    // have their ranges, both ends taken
    {"childSafety", "", "", "{}"},
    {"childSafety", "{}", "", "{}"},
    {"childSafety", R"({"parentalGate": false, "adTapGuardSeconds": 0, "adClickOut": true})", "",
     R"({"parentalGate": false, "adTapGuardSeconds": 0.0, "adClickOut": true})"},
    {"childSafety", R"({"adTapGuardSeconds": 2.5})", "", R"({"adTapGuardSeconds": 2.5})"},
    {"childSafety", R"({"adTapGuardSeconds": 10})", "", R"({"adTapGuardSeconds": 10.0})"},
    {"childSafety", R"({"interstitialEvery": 1, "interstitialAfterLightUp": false})", "",
     R"({"interstitialEvery": 1, "interstitialAfterLightUp": false})"},
    {"childSafety", R"({"interstitialEvery": 100})", "", R"({"interstitialEvery": 100})"},
    {"childSafety", R"({"parentalGate": "no"})",
     "game.json: childSafety: \"parentalGate\": expected true or false, got \"no\"", "{}"},
    {"childSafety", R"({"adClickOut": 1})",
     "game.json: childSafety: \"adClickOut\": expected true or false, got 1", "{}"},
    {"childSafety", R"({"adTapGuardSeconds": true})",
     "game.json: childSafety: \"adTapGuardSeconds\": expected a number of seconds, got true", "{}"},
    {"childSafety", R"({"adTapGuardSeconds": -0.5})",
     "game.json: childSafety: \"adTapGuardSeconds\": must be from 0 to 10 seconds, got -0.5", "{}"},
    {"childSafety", R"({"adTapGuardSeconds": 11})",
     "game.json: childSafety: \"adTapGuardSeconds\": must be from 0 to 10 seconds, got 11", "{}"},
    {"childSafety", R"({"interstitialEvery": 0})",
     "game.json: childSafety: \"interstitialEvery\": must be a whole number of finished stores "
     "from 1 to 100, got 0",
     "{}"},
    {"childSafety", R"({"interstitialEvery": 2.5})",
     "game.json: childSafety: \"interstitialEvery\": must be a whole number of finished stores "
     "from 1 to 100, got 2.5",
     "{}"},
    {"childSafety", R"({"interstitialEvery": 101})",
     "game.json: childSafety: \"interstitialEvery\": must be a whole number of finished stores "
     "from 1 to 100, got 101",
     "{}"},
    {"childSafety", R"({"interstitialAfterLightUp": "yes"})",
     "game.json: childSafety: \"interstitialAfterLightUp\": expected true or false, got \"yes\"",
     "{}"},
    {"childSafety", R"({"parentalGates": false})",
     "game.json: childSafety: unknown key \"parentalGates\" (did you mean \"parentalGate\"?); it "
     "takes parentalGate, adTapGuardSeconds, adClickOut, interstitialEvery, "
     "interstitialAfterLightUp",
     "{}"},
    {"childSafety", "[true]",
     "game.json: childSafety: expected an object {\"parentalGate\": …, \"adTapGuardSeconds\": …, "
     "\"adClickOut\": …, \"interstitialEvery\": …, \"interstitialAfterLightUp\": …}, got [true]",
     "{}"},

    // familyRecords: both kept unless switched off
    {"familyRecords", "", "", "{}"},
    {"familyRecords", R"({"progress": false, "receipts": false})", "",
     R"({"progress": false, "receipts": false})"},
    {"familyRecords", R"({"receipts": null})",
     "game.json: familyRecords: \"receipts\": expected true or false, got null", "{}"},
    {"familyRecords", R"({"progres": true})",
     "game.json: familyRecords: unknown key \"progres\" (did you mean \"progress\"?); it takes "
     "progress, receipts",
     "{}"},
    {"familyRecords", "true",
     "game.json: familyRecords: expected an object {\"progress\": …, \"receipts\": …}, got true",
     "{}"},
};

TEST(SettingsObjects, TheLoaderChecksEveryKeyAndABadOneKeepsTheDefault) {
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.json);
        Services services;
        // A new world for each row, so that a value loaded by one row can't pass for a default in
        // the next.
        World world(services);
        std::vector<std::string> problems = load(world, c.section, c.json);
        if (*c.problem) {
            // Exactly one: a bad key must not set off further messages. The ASSERT also guards the
            // index on the next line.
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0], c.problem);
        } else {
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
        // Stands outside the branches on purpose, so a refused section has its values checked too.
        expectValues(c.section, settingsOf(c.section, world), c.expected);
    }
}

// One `set` call and its outcome. The value is JSON text, as it would stand in game.json, so
// "false" is a bool here and not a string.
struct SetCase {
    const char* section;
    const char* key;
    const char* value;
    const char* problem;  // in full; empty: it is set. A "…" at the end: starts so.
    const char* expected; // the keys that differ from the defaults afterwards
};

// The messages are those of the loader without the leading file and section: "game.json: play: "
// is missing in front of "coinsOneByOne". The value "tru" is no JSON at all, so it gets a
// different message from "1", which parses but has the wrong type.
const SetCase kSetCases[] = {
    {"play", "coinsOneByOne", "false", "", R"({"coinsOneByOne": false})"},
    {"play", "backLeavesAtOnce", "true", "", R"({"backLeavesAtOnce": true})"},
    {"play", "coinsOneByOne", "1", "\"coinsOneByOne\": expected true or false, got 1", "{}"},
    {"play", "backLeaveAtOnce", "true",
     "unknown key \"backLeaveAtOnce\" (did you mean \"backLeavesAtOnce\"?); it takes "
     "coinsOneByOne, backLeavesAtOnce, itemsApart, scanToDeskAtOnce",
     "{}"},
    {"play", "coinsOneByOne", "tru", "\"coinsOneByOne\": invalid JSON…", "{}"},
    {"childSafety", "adTapGuardSeconds", "0.5", "", R"({"adTapGuardSeconds": 0.5})"},
    {"childSafety", "interstitialEvery", "7", "", R"({"interstitialEvery": 7})"},
    {"childSafety", "adTapGuardSeconds", "99",
     "\"adTapGuardSeconds\": must be from 0 to 10 seconds, got 99", "{}"},
    {"childSafety", "parentalGat", "true",
     "unknown key \"parentalGat\" (did you mean \"parentalGate\"?); it takes parentalGate, "
     "adTapGuardSeconds, adClickOut, interstitialEvery, interstitialAfterLightUp",
     "{}"},
    {"familyRecords", "receipts", "false", "", R"({"receipts": false})"},
    {"familyRecords", "receipts", "1", "\"receipts\": expected true or false, got 1", "{}"},
    {"familyRecords", "receits", "false",
     "unknown key \"receits\" (did you mean \"receipts\"?); it takes progress, receipts", "{}"},
};

TEST(SettingsObjects, AScriptSetsOneKeyAsGameJsonWouldAndABadOneChangesNothing) {
    for (const SetCase& c : kSetCases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.key + " " + c.value);
        const SettingsSection* object = findSettingsObject(c.section);
        // The pointer is null for an unknown name and is used just below, so the test has to stop
        // here.
        ASSERT_NE(object, nullptr);
        Services services;
        World world(services);
        // An empty string means that the key was set.
        std::string problem = object->set(world, c.key, c.value);
        // the script is refused as it is read with the message the run would give
        EXPECT_EQ(object->valueProblem(c.key, c.value), problem);
        // A view, so that the mark at the end can be cut off without copying the literal.
        std::string_view expected = c.problem;
        if (expected.ends_with("…")) {
            // The mark is one character but three bytes in UTF-8. Taking its length from the
            // literal removes all three, where cutting a single byte would leave two behind and
            // the prefix would never match.
            expected.remove_suffix(std::string_view("…").size());
            EXPECT_TRUE(problem.starts_with(expected)) << problem;
        } else {
            EXPECT_EQ(problem, expected);
        }
        expectValues(c.section, settingsOf(c.section, world), c.expected);
    }
    // Unlike a misspelt key, a misspelt object name gets no suggestion from this lookup, just
    // null.
    EXPECT_EQ(findSettingsObject("plays"), nullptr);
}

TEST(SettingsObjects, EverySeedIsASoundValueAndDiffersFromTheDefault) {
    // Runs over the registered objects and not over a list kept here, so a new one is tested as
    // soon as it is registered. It also needs its branch in settingsOf.
    for (const SettingsSection* object : settingsObjects()) {
        SCOPED_TRACE(object->name());
        Services services;
        World world(services);
        json defaults = settingsOf(object->name(), world);
        json seeded = settingsOf(object->name(), world, true);
        // Without this an object that gave no rows would pass with nothing checked. The null that
        // settingsOf returns for an unknown name counts as empty too and stops here.
        ASSERT_FALSE(defaults.empty());
        for (auto& [key, value] : defaults.items()) {
            SCOPED_TRACE(key);
            // A seed equal to the default would make the seeded game no different for that key.
            EXPECT_NE(seeded[key], value);
            // dump turns the seed back into JSON text, the form a script would write, so it goes
            // through the same check as a value typed by hand.
            EXPECT_EQ(object->valueProblem(key, seeded[key].dump()), "");
        }
    }
}

TEST(SettingsObjects, ChildSafetyGivesTheAdOverlayItsPolicyAtLoadAndWhenSet) {
    Services services;
    World world(services);
    ASSERT_TRUE(
        load(world, "childSafety", R"({"adTapGuardSeconds": 2.5, "adClickOut": true})").empty());
    // This is a copy of the policy as loaded. It does not follow later changes, which is why the
    // checks after each set ask the stage again.
    ads::AdTapPolicy policy = ads::adClients(world).stage().tapPolicy();
    EXPECT_DOUBLE_EQ(policy.tapGuardSeconds, 2.5);
    EXPECT_TRUE(policy.clickOut);
    // The new value has to reach the overlay at once, without another load. It is the lower end of
    // the range.
    ASSERT_EQ(childSafetyObject().set(world, "adTapGuardSeconds", "0"), "");
    EXPECT_DOUBLE_EQ(ads::adClients(world).stage().tapPolicy().tapGuardSeconds, 0);
    EXPECT_NE(childSafetyObject().set(world, "adClickOut", "0"), "");
    // Still the value from the load: it outlives both the change to the other key and the refused
    // "0", which is a number and no bool.
    EXPECT_TRUE(ads::adClients(world).stage().tapPolicy().clickOut);
}

} // namespace
