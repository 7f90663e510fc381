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

// Runs eng::StoredPreferences over an in-memory text store that can be told to refuse reads or
// writes, and checks what ends up in the store, the log and the trace. A typical case seeds the
// store's map, builds the preferences on it, changes values, then decodes the stored text with
// decodePrefs and compares the result. The store outlives the preferences built on it, so a second
// instance on the same store plays a restart or another tab.
constexpr const char* kKey = "shopalong.prefs";

// A refused read is answered before the map is looked at, and an absent key leaves the status
// StoredText starts with, so a failed read and a missing value stay distinct.
struct MapStore : eng::TextStore {
    std::map<std::string, std::string> values;
    std::vector<std::string> writes; // keys, in order
    std::string refuse;              // when set, every write fails with this
    std::string refuseRead;          // when set, every read fails with this
    eng::StoredText get(const std::string& key) const override {
        eng::StoredText out;
        if (!refuseRead.empty()) {
            out.status = eng::StoredText::Status::Failed;
            out.error = refuseRead;
            return out;
        }
        auto it = values.find(key);
        if (it == values.end()) return out;
        out.status = eng::StoredText::Status::Ok;
        out.text = it->second;
        return out;
    }
    std::string set(const std::string& key, const std::string& value) override {
        // Returns before touching either container, so writes lists successful writes only and the
        // old value stays. The returned text is the error; an empty one means success.
        if (!refuse.empty()) return refuse;
        writes.push_back(key);
        values[key] = value;
        return {};
    }
};

struct TraceLines : eng::Trace {
    std::vector<std::string> events; // "KIND DETAIL"
    void event(std::string_view kind, std::string_view detail) override {
        events.push_back(std::string(kind) + " " + std::string(detail));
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
    // The first instance is gone by now, so these values can only have come from the store.
    eng::StoredPreferences again(store, kKey, log);
    EXPECT_EQ(again.getInt("casualdressStorebtn"), 1);
    EXPECT_TRUE(again.hasKey("musicOn"));
    EXPECT_FALSE(again.hasKey("shoesStorebtn"));
    EXPECT_TRUE(log.lines.empty());
}

TEST(StoredPreferences, ABatchIsOneWriteAndARefusedOneKeepsEveryValueForTheSession) {
    MapStore store;
    eng::test::LogLines log;
    TraceLines trace;
    eng::StoredPreferences prefs(store, kKey, log, &trace);
    {
        // Changes are held back while this object lives and written together when it is destroyed
        // at the closing brace. That is why the check for no writes sits inside the block.
        eng::PreferencesBatch visit(prefs);
        prefs.setInt("shoesStorebtn", 1);
        prefs.setInt("receiptsMade", 1);
        EXPECT_TRUE(store.writes.empty());
    }
    EXPECT_EQ(store.writes, std::vector<std::string>{kKey});
    EXPECT_EQ(eng::decodePrefs(store.values[kKey]).values,
              (eng::PrefsValues{{"receiptsMade", 1}, {"shoesStorebtn", 1}}));

    store.refuse = "the quota is used up";
    {
        eng::PreferencesBatch visit(prefs);
        prefs.setInt("receiptsMade", 2);
        prefs.setInt("progressGoods", 6);
    }
    // The kind tells whether the value was stored: pref for the accepted batch, pref-unsaved for
    // the refused one. Events keep the order of the setInt calls, not the key order of the decoded
    // map.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"pref shoesStorebtn 1", "pref receiptsMade 1",
                                                      "pref-unsaved receiptsMade 2",
                                                      "pref-unsaved progressGoods 6"}));
    EXPECT_TRUE(prefs.saveFailed());
    EXPECT_EQ(prefs.getInt("receiptsMade"), 2);
    EXPECT_EQ(log.lines.size(), 1u) << "one failed write, one message";
    store.refuse.clear();
    prefs.setInt("musicOff", 1);
    EXPECT_EQ(
        eng::decodePrefs(store.values[kKey]).values,
        (eng::PrefsValues{
            {"musicOff", 1}, {"progressGoods", 6}, {"receiptsMade", 2}, {"shoesStorebtn", 1}}))
        << "the next write stores what the refused one held";
}

// One unreadable text with the values that must survive it; kept is also the exact content of the
// repaired document.
struct Damaged {
    const char* name;
    const char* stored;
    eng::PrefsValues kept;
};

// The first row breaks off inside its second key, so the pair before it survives. In the fourth
// row one value is text where a number is needed, and only that entry is lost. A key stored with
// empty text counts as damaged, while an absent key loads with no log line.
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
    // The plain name is taken before loading, so the new copy has to go to the next one, ending in
    // .damaged.1.
    store.values[std::string(kKey) + ".damaged"] = "first";
    store.values[kKey] = "second";
    eng::test::LogLines log;
    eng::StoredPreferences prefs(store, kKey, log);
    EXPECT_EQ(store.values[std::string(kKey) + ".damaged"], "first");
    EXPECT_EQ(store.values[std::string(kKey) + ".damaged.1"], "second");
}

TEST(StoredPreferences, ARefusedWriteIsReportedAndKeepsTheValueForTheSession) {
    for (const char* reason : {"QuotaExceededError", "SecurityError"}) {
        SCOPED_TRACE(reason);
        MapStore store;
        store.values[kKey] = "{\"casualdressStorebtn\": 1}";
        eng::test::LogLines log;
        TraceLines trace;
        eng::StoredPreferences prefs(store, kKey, log, &trace);
        EXPECT_FALSE(prefs.saveFailed());
        store.refuse = reason;
        prefs.setInt("shoesStorebtn", 1);
        EXPECT_EQ(prefs.getInt("shoesStorebtn"), 1);
        // Compared as raw text, not decoded, because a refused write must leave the stored text
        // exactly as it was.
        EXPECT_EQ(store.values[kKey], "{\"casualdressStorebtn\": 1}");
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_TRUE(log.has(std::string("could not save \"shopalong.prefs\": ") + reason))
            << log.lines[0];
        EXPECT_TRUE(prefs.saveFailed()) << "the game shows its save-problem notice";
        EXPECT_EQ(trace.events, std::vector<std::string>{"pref-unsaved shoesStorebtn 1"});
    }
}

TEST(StoredPreferences, AValueThatCannotBeReadIsNeverWrittenOver) {
    MapStore store;
    const std::string progress = R"({"casualdressStorebtn":1,"shoesStorebtn":1})";
    store.values[kKey] = progress;
    store.refuseRead = "SecurityError";
    eng::test::LogLines log;
    TraceLines trace;
    eng::StoredPreferences prefs(store, kKey, log, &trace);
    EXPECT_TRUE(prefs.saveFailed()) << "the grown-up is told at once";
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.has("\"shopalong.prefs\" cannot be read (SecurityError)")) << log.lines[0];

    prefs.setInt("musicOff", 1);
    EXPECT_EQ(prefs.getInt("musicOff"), 1);
    // The store would accept a write here, since refuse is not set, so it is the preferences that
    // hold back. A document written without the unread values would wipe them out.
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(store.values[kKey], progress);
    EXPECT_EQ(trace.events, std::vector<std::string>{"pref-unsaved musicOff 1"});

    // Readable again: the next write starts from what is stored.
    store.refuseRead.clear();
    // This change has to read the store again before writing: two stored entries, musicOff held
    // since the failed read, and soundOff make the four expected values.
    prefs.setInt("soundOff", 1);
    EXPECT_EQ(
        eng::decodePrefs(store.values[kKey]).values,
        (eng::PrefsValues{
            {"casualdressStorebtn", 1}, {"musicOff", 1}, {"shoesStorebtn", 1}, {"soundOff", 1}}));
}

TEST(StoredPreferences, TwoTabsOnOneStoreLoseNoValueEitherWrote) {
    MapStore store;
    eng::test::LogLines log;
    // Both load the empty store before either writes. If b then wrote only what it knew, its first
    // write would drop a1, so a write has to take in what the store holds by then.
    eng::StoredPreferences a(store, kKey, log), b(store, kKey, log);
    a.setInt("a1", 1);
    b.setInt("b1", 1);
    a.setInt("a2", 1);
    b.setInt("b2", 1);
    a.setInt("shared", 1);
    b.setInt("shared", 2); // the last write of a key wins
    EXPECT_EQ(eng::decodePrefs(store.values[kKey]).values,
              (eng::PrefsValues{{"a1", 1}, {"a2", 1}, {"b1", 1}, {"b2", 1}, {"shared", 2}}));
    a.storedChanged(); // the page heard of b's write
    EXPECT_EQ(a.getInt("shared"), 2);
    a.setInt("a3", 1);
    EXPECT_EQ(eng::decodePrefs(store.values[kKey]).values.at("shared"), 2)
        << "a later write of a does not bring back its older value";
    EXPECT_TRUE(log.lines.empty());
}

TEST(StoredPreferences, AWriteMadeWithoutThisTabsValuesIsMendedWhenHeardOf) {
    MapStore store;
    eng::test::LogLines log;
    eng::StoredPreferences a(store, kKey, log);
    a.setInt("a1", 1);
    // Another tab that had not yet seen a1 stores its own document.
    store.values[kKey] = R"({"b1": 1})";
    // Values flow both ways: b1 is taken in from the store, and a1, which the store now lacks, is
    // written back.
    a.storedChanged();
    EXPECT_EQ(eng::decodePrefs(store.values[kKey]).values,
              (eng::PrefsValues{{"a1", 1}, {"b1", 1}}));
    const std::size_t writes = store.writes.size();
    a.storedChanged(); // nothing lacking: nothing written, so two tabs never echo each other
    EXPECT_EQ(store.writes.size(), writes);
}

TEST(StoredPreferences, AValueThatWouldOutgrowTheCapIsRefusedAndTheRestKept) {
    MapStore store;
    eng::test::LogLines log;
    TraceLines trace;
    eng::StoredPreferences prefs(store, kKey, log, &trace);
    prefs.setInt("casualdressStorebtn", 1);
    // The key alone is 2^20 = 1048576 characters long, enough for the entry to be refused.
    const std::string longKey(1u << 20, 'k');
    prefs.setInt(longKey, 1);
    EXPECT_EQ(prefs.getInt(longKey), 1) << "it holds for the session";
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.has("is not saved: the key would make the saved preferences")) << log.lines[0];
    EXPECT_TRUE(prefs.saveFailed());
    EXPECT_EQ(trace.events.back(), "pref-unsaved " + longKey + " 1");
    prefs.setInt("shoesStorebtn", 1);
    // The long key is still held in memory but must not be carried into this write, or later
    // changes would be refused along with it.
    EXPECT_EQ(eng::decodePrefs(store.values[kKey]).values,
              (eng::PrefsValues{{"casualdressStorebtn", 1}, {"shoesStorebtn", 1}}));
}

TEST(StoredPreferences, DamageThatCannotBeSetAsideLeavesTheOriginalInPlace) {
    MapStore store;
    store.values[kKey] = "{broken";
    // In force before loading, so the copy cannot be made and the live value is the only one left.
    store.refuse = "storage is switched off";
    eng::test::LogLines log;
    eng::StoredPreferences prefs(store, kKey, log);
    EXPECT_EQ(store.values[kKey], "{broken");
    EXPECT_TRUE(log.has("could not be set aside (storage is switched off)"));
}

} // namespace
