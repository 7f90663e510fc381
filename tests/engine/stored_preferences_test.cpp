// Preferences in a key -> text store (the browser's localStorage): every change writes the
// whole document in one call, a damaged value costs nothing that can still be read and is set
// aside, and a store that refuses a write loses nothing already stored.
#include "engine/prefs/stored_preferences.hpp"

#include "tests/support/log_lines.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kKey = "shopalong.prefs";

struct MapStore : eng::TextStore {
    std::map<std::string, std::string> values;
    std::vector<std::string> writes; // keys, in order
    std::string refuse;              // when set, every write fails with this
    std::optional<std::string> get(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    std::string set(const std::string& key, const std::string& value) override {
        if (!refuse.empty()) return refuse;
        writes.push_back(key);
        values[key] = value;
        return {};
    }
};

TEST(StoredPreferences, EveryChangeWritesTheWholeDocumentAndSurvivesARestart) {
    MapStore store;
    eng::test::LogLines log;
    {
        eng::StoredPreferences prefs(store, kKey, log);
        prefs.setInt("casualdressStorebtn", 1);
        prefs.setInt("musicOn", 0);
        EXPECT_EQ(store.writes, (std::vector<std::string>{kKey, kKey}));
        EXPECT_EQ(eng::decodePrefs(store.values[kKey]).values,
                  (eng::PrefsValues{{"casualdressStorebtn", 1}, {"musicOn", 0}}));
    }
    eng::StoredPreferences again(store, kKey, log);
    EXPECT_EQ(again.getInt("casualdressStorebtn"), 1);
    EXPECT_TRUE(again.hasKey("musicOn"));
    EXPECT_FALSE(again.hasKey("shoesStorebtn"));
    EXPECT_TRUE(log.lines.empty());
}

struct Damaged {
    const char* name;
    const char* stored;
    eng::PrefsValues kept;
};

const Damaged kDamaged[] = {
    {"cut short", "{\"casualdressStorebtn\": 1, \"shoes", {{"casualdressStorebtn", 1}}},
    {"not json", "garbage", {}},
    {"not an object", "[1, 2]", {}},
    {"one bad entry",
     "{\"casualdressStorebtn\": 1, \"shoesStorebtn\": \"x\"}",
     {{"casualdressStorebtn", 1}}},
    {"empty", "", {}},
};

TEST(StoredPreferences, ADamagedValueIsSetAsideReportedAndWhatIsReadableKept) {
    for (const Damaged& c : kDamaged) {
        MapStore store;
        store.values[kKey] = c.stored;
        eng::test::LogLines log;
        eng::StoredPreferences prefs(store, kKey, log);
        SCOPED_TRACE(c.name);
        for (const auto& [k, v] : c.kept)
            EXPECT_EQ(prefs.getInt(k), v);
        EXPECT_EQ(store.values[std::string(kKey) + ".damaged"], c.stored);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(
            log.lines[0].rfind("warning saved preferences \"shopalong.prefs\" are damaged", 0), 0u)
            << log.lines[0];
        EXPECT_TRUE(log.has("set aside as \"shopalong.prefs.damaged\"")) << log.lines[0];
        // The live value is sound again at once.
        EXPECT_TRUE(eng::decodePrefs(store.values[kKey]).problem.empty());
        EXPECT_EQ(eng::decodePrefs(store.values[kKey]).values, c.kept);
    }
}

TEST(StoredPreferences, ASecondDamageDoesNotOverwriteTheFirstCopy) {
    MapStore store;
    store.values[std::string(kKey) + ".damaged"] = "first";
    store.values[kKey] = "second";
    eng::test::LogLines log;
    eng::StoredPreferences prefs(store, kKey, log);
    EXPECT_EQ(store.values[std::string(kKey) + ".damaged"], "first");
    EXPECT_EQ(store.values[std::string(kKey) + ".damaged.1"], "second");
}

TEST(StoredPreferences, ARefusedWriteKeepsTheValueForTheSessionAndTheStoredOneIntact) {
    MapStore store;
    store.values[kKey] = "{\"casualdressStorebtn\": 1}";
    eng::test::LogLines log;
    eng::StoredPreferences prefs(store, kKey, log);
    store.refuse = "the storage is full";
    prefs.setInt("shoesStorebtn", 1);
    EXPECT_EQ(prefs.getInt("shoesStorebtn"), 1);
    EXPECT_EQ(store.values[kKey], "{\"casualdressStorebtn\": 1}");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.has("could not save \"shopalong.prefs\": the storage is full")) << log.lines[0];
}

TEST(StoredPreferences, DamageThatCannotBeSetAsideLeavesTheOriginalInPlace) {
    MapStore store;
    store.values[kKey] = "{broken";
    store.refuse = "storage is switched off";
    eng::test::LogLines log;
    eng::StoredPreferences prefs(store, kKey, log);
    EXPECT_EQ(store.values[kKey], "{broken");
    EXPECT_TRUE(log.has("could not be set aside (storage is switched off)"));
}

} // namespace
