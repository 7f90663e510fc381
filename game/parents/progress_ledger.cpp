#include "game/parents/progress_ledger.hpp"

#include "game/parents/pref_values.hpp"

#include <bit>

namespace game {

namespace {

constexpr int kStores = 10;
constexpr int kAllStores = (1 << kStores) - 1;
constexpr int kCap = 1000000000; // a count that will never be reached, kept from overflowing

void add(eng::Preferences& prefs, const char* key, int amount) {
    if (amount <= 0) return;
    setIfChanged(prefs, key, addCapped(readBounded(prefs, key, 0, kCap), amount, kCap));
}

} // namespace

void countVisitBegun(eng::Preferences& prefs) {
    add(prefs, kProgressKeys[0], 1);
}

void countVisitFinished(eng::Preferences& prefs, int store, int goods, int coins) {
    add(prefs, kProgressKeys[1], 1);
    if (store >= 1 && store <= kStores) {
        int done = prefs.getInt(kProgressKeys[2]) & kAllStores;
        setIfChanged(prefs, kProgressKeys[2], done | (1 << (store - 1)));
    }
    add(prefs, kProgressKeys[3], goods);
    add(prefs, kProgressKeys[4], coins);
}

ProgressFigures readProgress(const eng::Preferences& prefs) {
    ProgressFigures f;
    f.visits = readBounded(prefs, kProgressKeys[0], 0, kCap);
    f.visitsFinished = readBounded(prefs, kProgressKeys[1], 0, kCap);
    f.storesFinished =
        std::popcount(static_cast<unsigned>(prefs.getInt(kProgressKeys[2]) & kAllStores));
    f.goods = readBounded(prefs, kProgressKeys[3], 0, kCap);
    f.coins = readBounded(prefs, kProgressKeys[4], 0, kCap);
    return f;
}

void clearProgress(eng::Preferences& prefs) {
    for (const char* key : kProgressKeys)
        setIfChanged(prefs, key, 0);
}

} // namespace game
