// The picture receipts of finished visits, the last twenty, kept in the preferences store
// (key -> integer), slot i = 0 … 19 as:
//   "receipt<i>Store"    the store, 1 … 10 (0: the slot is empty)
//   "receipt<i>Total"    the total paid, in the game's money
//   "receipt<i>Goods1" … "receipt<i>Goods3"   the goods bought, four to a key: good numbers
//                        1 … 92 in 7 bits each, the first good lowest, 0 for none
//   "receiptsMade"       receipts ever kept; the newest is in slot (made - 1) mod 20
// A receipt is written with its store set to 0 first and back last, so a write cut short leaves
// an empty slot, never one that mixes two visits. Slots that do not read as a receipt (a damaged
// file) are passed over.
#pragma once

#include "engine/platform/services.hpp"

#include <string>
#include <vector>

namespace game {

struct Receipt {
    static constexpr int kMostGoods = 12; // three keys of four; a visit buys 2 … 9
    int store = 0;                        // 1 … 10
    std::vector<int> goods;               // good numbers 1 … 92, in the order bought
    int total = 0;
    bool operator==(const Receipt&) const = default;
};

inline constexpr int kReceiptsKept = 20;
inline constexpr const char* kReceiptsMadeKey = "receiptsMade";
std::string receiptKey(int slot, const char* part); // receiptKey(3, "Total") == "receipt3Total"

// Keeps `receipt` as the newest, over the oldest once twenty are kept.
void keepReceipt(eng::Preferences& prefs, const Receipt& receipt);
// The receipts kept, newest first.
std::vector<Receipt> readReceipts(const eng::Preferences& prefs);
void clearReceipts(eng::Preferences& prefs);

} // namespace game
