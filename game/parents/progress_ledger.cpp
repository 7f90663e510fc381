/*
 * Keeps running totals of play as capped integers, and the finished stores as a bit set, so
 * repeating a store does not raise the number of different ones. Values are bounded or masked on
 * reading, which keeps a damaged entry from spoiling later sums.
 */
#include "game/parents/progress_ledger.hpp"

#include "game/parents/catalogue_size.hpp"
#include "game/parents/pref_values.hpp"

#include <bit>

namespace game {

namespace {

// Ten stores give 1023, the lowest ten bits set.
constexpr int kAllStoreBits = (1 << kStoreCount) - 1;
constexpr int kFigureCap = 1000000000; // a count that will never be reached, kept from overflowing

void addToFigure(eng::Preferences& prefs, const char* key, int amount) {
    // Zero or negative amounts change nothing, so a figure does not go down here.
    if (amount <= 0) return;
    setIfChanged(prefs, key, addCapped(readBounded(prefs, key, 0, kFigureCap), amount, kFigureCap));
}

} // namespace

void countVisitBegun(eng::Preferences& prefs) {
    addToFigure(prefs, kProgressKeys[0], 1);
}

void countVisitFinished(eng::Preferences& prefs, int store, int goods, int coins) {
    addToFigure(prefs, kProgressKeys[1], 1);
    if (store >= 1 && store <= kStoreCount) {
        int done = prefs.getInt(kProgressKeys[2]) & kAllStoreBits;
        // Store 3 sets bit 2, value 4; finishing it again leaves the set unchanged. A store number
        // out of range skips only this step.
        setIfChanged(prefs, kProgressKeys[2], done | (1 << (store - 1)));
    }
    addToFigure(prefs, kProgressKeys[3], goods);
    addToFigure(prefs, kProgressKeys[4], coins);
}

ProgressFigures readProgress(const eng::Preferences& prefs) {
    ProgressFigures f;
    f.visits = readBounded(prefs, kProgressKeys[0], 0, kFigureCap);
    f.visitsFinished = readBounded(prefs, kProgressKeys[1], 0, kFigureCap);
    // A stored 5 means stores 1 and 3, so the count is 2.
    f.storesFinished =
        std::popcount(static_cast<unsigned>(prefs.getInt(kProgressKeys[2]) & kAllStoreBits));
    f.goods = readBounded(prefs, kProgressKeys[3], 0, kFigureCap);
    f.coins = readBounded(prefs, kProgressKeys[4], 0, kFigureCap);
    return f;
}

void clearProgress(eng::Preferences& prefs) {
    for (const char* key : kProgressKeys)
        setIfChanged(prefs, key, 0);
}

} // namespace game
