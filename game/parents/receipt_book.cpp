/*
 * Stores each receipt as five integers in a ring of slots and turns them back into Receipt values.
 * keepReceipt raises the running count, which picks the slot to overwrite; readReceipts starts
 * from the same count and steps backwards, so both must go through receiptSlotOf. packGoods and
 * unpackGoods share one bit layout and have to change together. Reading checks the ranges again,
 * since a slot may hold anything.
 */
#include "game/parents/receipt_book.hpp"

#include "game/parents/catalogue_size.hpp"
#include "game/parents/pref_values.hpp"

#include <array>
#include <climits>

namespace game {

namespace {

constexpr int kGoodsPerKey = 4;
// Seven bits hold numbers up to 127, enough for the 92 goods, and four of them fill 28 bits, so a
// packed value never reaches the sign bit.
constexpr int kGoodBits = 7;
constexpr std::array<const char*, 3> kGoodsParts = {"Goods1", "Goods2", "Goods3"};

int receiptSlotOf(int made) {
    // `made` counts from 1: receipts 1, 20 and 21 go to slots 0, 19 and 0.
    return (made - 1) % kReceiptsKept;
}

// The goods from `first` on, four to an integer.
int packGoods(const std::vector<int>& goods, std::size_t first) {
    // Goods 5 and 2 pack to 5 + 2 * 128 = 261; places past the end of the list stay 0.
    int packed = 0;
    for (std::size_t i = 0; i < kGoodsPerKey && first + i < goods.size(); ++i)
        packed |= (goods[first + i] & ((1 << kGoodBits) - 1)) << (kGoodBits * i);
    return packed;
}

// False when a good is not a good number: the slot is not a receipt.
bool unpackGoods(int packed, std::vector<int>& out) {
    if (packed < 0) return false;
    for (int i = 0; i < kGoodsPerKey; ++i) {
        int good = (packed >> (kGoodBits * i)) & ((1 << kGoodBits) - 1);
        // A zero is skipped, not taken as the end, so a good after a gap still counts.
        if (good == 0) continue;
        if (good > kGoodCount) return false;
        out.push_back(good);
    }
    return packed >> (kGoodBits * kGoodsPerKey) == 0;
}

bool readReceiptSlot(const eng::Preferences& prefs, int slot, Receipt& out) {
    out.store = prefs.getInt(receiptKey(slot, "Store"));
    if (out.store < 1 || out.store > kStoreCount) return false;
    out.total = prefs.getInt(receiptKey(slot, "Total"));
    if (out.total < 0) return false;
    out.goods.clear();
    for (const char* part : kGoodsParts)
        if (!unpackGoods(prefs.getInt(receiptKey(slot, part)), out.goods)) return false;
    return !out.goods.empty();
}

} // namespace

std::string receiptKey(int slot, const char* part) {
    return "receipt" + std::to_string(slot) + part;
}

void keepReceipt(eng::Preferences& prefs, const Receipt& receipt) {
    if (receipt.store < 1 || receipt.store > kStoreCount || receipt.goods.empty()) return;
    const int made = addCapped(readBounded(prefs, kReceiptsMadeKey, 0, INT_MAX), 1, INT_MAX);
    const int slot = receiptSlotOf(made);
    std::vector<int> goods;
    for (int g : receipt.goods)
        if (g >= 1 && g <= kGoodCount && goods.size() < Receipt::kMostGoods) goods.push_back(g);
    setIfChanged(prefs, receiptKey(slot, "Store"), 0);
    for (std::size_t k = 0; k < kGoodsParts.size(); ++k)
        setIfChanged(prefs, receiptKey(slot, kGoodsParts[k]), packGoods(goods, k * kGoodsPerKey));
    setIfChanged(prefs, receiptKey(slot, "Total"), receipt.total < 0 ? 0 : receipt.total);
    prefs.setInt(receiptKey(slot, "Store"), receipt.store);
    // The count goes last: if the writes stop before it, the next receipt takes this same slot
    // again.
    prefs.setInt(kReceiptsMadeKey, made);
}

std::vector<Receipt> readReceipts(const eng::Preferences& prefs) {
    std::vector<Receipt> out;
    const int made = readBounded(prefs, kReceiptsMadeKey, 0, INT_MAX);
    const int kept = made < kReceiptsKept ? made : kReceiptsKept;
    // With 23 made, the walk visits slots 2, 1, 0, 19 and so on down to 3.
    for (int k = 0; k < kept; ++k) {
        Receipt r;
        if (readReceiptSlot(prefs, receiptSlotOf(made - k), r)) out.push_back(std::move(r));
    }
    return out;
}

void clearReceipts(eng::Preferences& prefs) {
    for (int slot = 0; slot < kReceiptsKept; ++slot) {
        // The store goes first here too, so a half-cleared slot already reads as empty.
        setIfChanged(prefs, receiptKey(slot, "Store"), 0);
        setIfChanged(prefs, receiptKey(slot, "Total"), 0);
        for (const char* part : kGoodsParts)
            setIfChanged(prefs, receiptKey(slot, part), 0);
    }
    setIfChanged(prefs, kReceiptsMadeKey, 0);
}

} // namespace game
