// The progress figures the parents' corner shows, kept in the preferences store:
//   "progressVisits"          store visits begun
//   "progressVisitsFinished"  visits that ended with the home button
//   "progressStoresFinished"  which stores were ever finished: bit k - 1 for store k
//   "progressGoods"           goods bought in finished visits
//   "progressCoins"           coins counted out on the cash pad in finished visits
#pragma once

#include "engine/platform/services.hpp"

#include <array>

namespace game {

struct ProgressFigures {
    int visits = 0;
    int visitsFinished = 0;
    int storesFinished = 0; // how many different stores, 0 … 10
    int goods = 0;
    int coins = 0;
};

inline constexpr std::array<const char*, 5> kProgressKeys = {
    "progressVisits", "progressVisitsFinished", "progressStoresFinished", "progressGoods",
    "progressCoins"};

void countVisitBegun(eng::Preferences& prefs);
// Store k is 1 … 10.
void countVisitFinished(eng::Preferences& prefs, int store, int goods, int coins);
ProgressFigures readProgress(const eng::Preferences& prefs);
void clearProgress(eng::Preferences& prefs);

} // namespace game
