// What the game keeps about play on the device, over a plain preferences store: the minutes of
// the last seven days, the receipts and the progress figures, their limits and what a damaged
// file holds.
#include "engine/prefs/memory_preferences.hpp"
#include "game/parents/family_records.hpp"
#include "game/parents/finished_visit.hpp"
#include "game/parents/play_clock.hpp"
#include "game/parents/play_time_ledger.hpp"
#include "game/parents/progress_ledger.hpp"
#include "game/parents/receipt_book.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace game {
namespace {

// Days are counted from 1970-01-01, so the tests can step to another day with plain addition, such
// as kMonday + 3.
constexpr std::int64_t kMonday = 20514; // 2026-03-02

// The seconds of today and the six days before, as stored.
std::array<int, 7> days(const PlayTimeLedger& ledger) {
    std::array<int, 7> out{};
    for (int d = 0; d < 7; ++d)
        out[static_cast<std::size_t>(d)] = ledger.secondsOn(d);
    return out;
}

// One reopening of the ledger: the day it is opened on and the seconds expected for that day and
// the six before it. Index 0 is the newest day.
struct RollCase {
    const char* what;
    std::int64_t to;
    std::array<int, 7> expected;
};

TEST(PlayTimeLedger, ANewDayMovesTheCountsBackByTheDaysGoneBy) {
    const RollCase cases[] = {
        {"the same day", kMonday, {100, 200, 0, 0, 0, 0, 700}},
        {"the next day", kMonday + 1, {0, 100, 200, 0, 0, 0, 0}},
        {"three days on", kMonday + 3, {0, 0, 0, 100, 200, 0, 0}},
        {"a week on", kMonday + 7, {0, 0, 0, 0, 0, 0, 0}},
        // a calendar set back gives no time back: the count goes on on the stored day
        {"a day back", kMonday - 1, {100, 200, 0, 0, 0, 0, 700}},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.what);
        eng::MemoryPreferences prefs;
        // This add stores kMonday as the ledger's day. The two counts written straight into the
        // store below are then read relative to that day: 200 for the day before, 700 for six days
        // before.
        PlayTimeLedger(prefs, kMonday).addSeconds(100);
        prefs.setInt("playSeconds1", 200);
        prefs.setInt("playSeconds6", 700);
        // read as of the new day before anything is written, then once rolled into the store
        PlayTimeLedger later(prefs, c.to);
        // Reading alone has to give the shifted counts. Three days on, the 100 at index 0 shows at
        // index 3 and the 200 at index 4, while the 700 would land at index 9 and drops out.
        EXPECT_EQ(days(later), c.expected);
        later.addSeconds(5);
        std::array<int, 7> afterAdding = c.expected;
        afterAdding[0] += 5;
        EXPECT_EQ(days(later), afterAdding);
        // The stored day moves forward with an add but never back. Opened on kMonday - 1, the five
        // seconds join the 100 already there and the day stays kMonday.
        EXPECT_EQ(prefs.getInt(PlayTimeLedger::kDayKey), c.to < kMonday ? kMonday : c.to);
    }
}

TEST(PlayTimeLedger, ADayHoldsAtMostADayAndDamagedCountsReadInRange) {
    eng::MemoryPreferences prefs;
    PlayTimeLedger ledger(prefs, kMonday);
    EXPECT_EQ(ledger.secondsToday(), 0);
    EXPECT_TRUE(prefs.values().empty()) << "reading writes nothing";
    ledger.addSeconds(1);
    prefs.setInt("playSeconds0", 86000);
    // 86000 + 1000 would be 87000, so the count stops at the 86400 seconds of a full day.
    ledger.addSeconds(1000);
    EXPECT_EQ(ledger.secondsToday(), 86400);
    prefs.setInt("playSeconds1", -50);
    prefs.setInt("playSeconds2", INT_MAX);
    EXPECT_EQ(ledger.secondsOn(1), 0);
    EXPECT_EQ(ledger.secondsOn(2), 86400);
    // The sum is taken over the corrected counts: 86400 for today, 0 for the -50, and 86400 for
    // the INT_MAX. Adding the raw values could overflow an int.
    EXPECT_EQ(ledger.secondsOverDays(7), 2 * 86400);
    EXPECT_EQ(ledger.secondsOn(7), 0); // beyond the week
}

TEST(PlayLimit, AStoredValueThatIsNoChoiceCountsAsTheNextChoiceAbove) {
    // Values between two choices go up, so 11 gives 15 and 25 gives 30. Negative values give 0,
    // and anything above the highest choice comes down to 30.
    const std::pair<int, int> cases[] = {{0, 0},   {-5, 0},  {10, 10}, {7, 10},  {11, 15},
                                         {20, 20}, {25, 30}, {30, 30}, {45, 30}, {INT_MAX, 30}};
    for (auto [stored, minutes] : cases) {
        SCOPED_TRACE(stored);
        eng::MemoryPreferences prefs;
        prefs.setInt(PlayClock::kLimitKey, stored);
        EXPECT_EQ(PlayClock::limitMinutes(prefs), minutes);
    }
}

Receipt receipt(int store, std::vector<int> goods, int total) {
    return Receipt{store, std::move(goods), total};
}

TEST(ReceiptBook, KeepsTheLastTwentyNewestFirst) {
    eng::MemoryPreferences prefs;
    EXPECT_TRUE(readReceipts(prefs).empty());
    // Good 58 appears twice because a receipt must keep duplicates and the order of its goods.
    const Receipt big = receipt(10, {92, 1, 45, 58, 58, 7, 80, 91, 2}, 540);
    keepReceipt(prefs, big);
    ASSERT_EQ(readReceipts(prefs).size(), 1u);
    EXPECT_EQ(readReceipts(prefs).front(), big); // nine goods, the highest numbers, round trip
    // With the big receipt these make 25. Each total is ten times its number, so a total tells
    // which receipt survived.
    for (int k = 2; k <= 25; ++k)
        keepReceipt(prefs, receipt(1 + k % 10, {k}, 10 * k));
    std::vector<Receipt> kept = readReceipts(prefs);
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept.front().total, 250); // the 25th
    EXPECT_EQ(kept.back().total, 60);   // the 6th: the first five gave way
    // The counter runs on past the twenty kept, as it counts receipts made and not receipts held.
    EXPECT_EQ(prefs.getInt(kReceiptsMadeKey), 25);
}

TEST(ReceiptBook, PassesOverSlotsThatAreNoReceipt) {
    eng::MemoryPreferences prefs;
    // Totals 1 to 5 go into slots 0 to 4. The first four slots are then damaged one way each, so
    // the receipt with total 5 is the one left.
    for (int k = 1; k <= 5; ++k)
        keepReceipt(prefs, receipt(1, {1, 2}, k));
    prefs.setInt(receiptKey(0, "Store"), 11);  // no such store
    prefs.setInt(receiptKey(1, "Goods1"), 93); // no such good
    prefs.setInt(receiptKey(2, "Goods2"), -1); // not a packing of goods
    prefs.setInt(receiptKey(3, "Store"), 0);   // a write cut short
    std::vector<Receipt> kept = readReceipts(prefs);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().total, 5);
    // Slot 4 still holds a good receipt, but a negative count reads as none made.
    prefs.setInt(kReceiptsMadeKey, -3);
    EXPECT_TRUE(readReceipts(prefs).empty());
}

TEST(ReceiptBook, AVisitWithNoGoodsOrNoStoreLeavesNoReceipt) {
    eng::MemoryPreferences prefs;
    keepReceipt(prefs, receipt(3, {}, 0));
    keepReceipt(prefs, receipt(0, {4}, 60));
    keepReceipt(prefs, receipt(11, {4}, 60));
    // Not even the count of receipts made may be written for a refused visit.
    EXPECT_TRUE(prefs.values().empty());
}

TEST(Progress, CountsVisitsGoodsCoinsAndDifferentStores) {
    eng::MemoryPreferences prefs;
    countVisitBegun(prefs);
    countVisitBegun(prefs);
    // The arguments after the store are goods and coins. Over the three finished visits the goods
    // are 6 + 3 + 2 = 11 and the coins 10 + 0 + 10 = 20; store 1 comes up twice but counts once.
    countVisitFinished(prefs, 1, 6, 10);
    countVisitBegun(prefs);
    countVisitFinished(prefs, 1, 3, 0);
    countVisitBegun(prefs);
    countVisitFinished(prefs, 10, 2, 10);
    ProgressFigures f = readProgress(prefs);
    EXPECT_EQ(f.visits, 4);
    EXPECT_EQ(f.visitsFinished, 3);
    EXPECT_EQ(f.storesFinished, 2);
    EXPECT_EQ(f.goods, 11);
    EXPECT_EQ(f.coins, 20);
    // a damaged file: stray bits and counts out of range
    prefs.setInt("progressStoresFinished", -1);
    prefs.setInt("progressGoods", -7);
    f = readProgress(prefs);
    // -1 has every bit set, yet no more than the ten real stores may be counted.
    EXPECT_EQ(f.storesFinished, 10);
    EXPECT_EQ(f.goods, 0);
}

TEST(FamilyRecords, ResetClearsEveryRecordAndKeepsTheLimit) {
    eng::MemoryPreferences prefs;
    prefs.setInt(PlayClock::kLimitKey, 20);
    PlayTimeLedger(prefs, kMonday).addSeconds(90);
    prefs.setInt("playSeconds3", 40);
    countVisitBegun(prefs);
    countVisitFinished(prefs, 4, 5, 10);
    // Going three past the limit fills every slot and reuses some, so the reset is tried on a full
    // book.
    for (int k = 0; k < kReceiptsKept + 3; ++k)
        keepReceipt(prefs, receipt(4, {31, 32, 33, 34, 35}, 300));
    clearFamilyRecords(prefs);
    // Walking over whatever the store holds, instead of a list of keys, makes a record that the
    // reset forgets fail here by its key.
    for (const auto& [key, value] : prefs.values()) {
        if (key != PlayClock::kLimitKey) {
            EXPECT_EQ(value, 0) << key;
        }
    }
    EXPECT_EQ(prefs.getInt(PlayClock::kLimitKey), 20);
    EXPECT_TRUE(readReceipts(prefs).empty());
}

TEST(FinishedVisit, KnowsAGoodByItsCheckoutItemsName) {
    // A good's number runs from 1 to 92 and the clone ending is required, with or without a space
    // before it. Everything else gives 0, which stands for no good.
    const std::pair<const char*, int> cases[] = {
        {"p1Image(Clone)", 1},    {"p92Image(Clone)", 92},
        {"p58Image (Clone)", 58}, {"p93Image(Clone)", 0},
        {"p0Image(Clone)", 0},    {"p1Image", 0},
        {"pick1(Clone)", 0},      {"p-1Image(Clone)", 0},
        {"pImage(Clone)", 0},     {"", 0},
    };
    for (auto [name, good] : cases)
        EXPECT_EQ(goodOfItemName(name), good) << name;
}

} // namespace
} // namespace game
