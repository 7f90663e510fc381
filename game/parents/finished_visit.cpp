/*
 * Turns a store level that has ended into stored records. The names of the bagged items become
 * good numbers on a receipt, and the two settings decide separately whether the progress figures
 * and the receipt book get their share. A kept receipt also waits in world state until it is
 * taken.
 */
#include "game/parents/finished_visit.hpp"

#include "engine/core/world.hpp"
#include "engine/core/world_state.hpp"
#include "game/parents/family_records.hpp"
#include "game/parents/play_clock.hpp"
#include "game/parents/progress_ledger.hpp"
#include "game/store/handbag_store.hpp"

#include <charconv>

namespace game {

namespace {

struct FreshReceipt {
    explicit FreshReceipt(eng::World&) {}
    std::optional<Receipt> receipt;
};

} // namespace

// Good 58's item is authored with one blank before "(Clone)", as the checkout knows it.
int goodOfItemName(std::string_view name) {
    // The whole name has to match: "p58Image (Clone)" gives 58, while "p7Image" fails on its
    // ending and "p0Image(Clone)" on the range.
    if (!name.starts_with("p")) return 0;
    int good = 0;
    const char* first = name.data() + 1;
    auto [end, ec] = std::from_chars(first, name.data() + name.size(), good);
    if (ec != std::errc() || end == first) return 0;
    std::string_view rest(end, static_cast<std::size_t>(name.data() + name.size() - end));
    if (rest != "Image(Clone)" && rest != "Image (Clone)") return 0;
    return good >= 1 && good <= HandbagStore::kGoods ? good : 0;
}

void keepFinishedVisit(eng::World& world, int store, const HandbagStore& level) {
    Receipt receipt;
    receipt.store = store;
    receipt.total = level.earning;
    // Items that are gone or stand for no good are skipped, so the goods counted can be fewer than
    // the items bagged.
    for (eng::ObjectId item : level.bagged())
        if (const eng::Object* o = world.get(item))
            if (int good = goodOfItemName(o->name)) receipt.goods.push_back(good);
    const FamilyRecords& keep = familyRecords(world);
    eng::Preferences& prefs = *world.services().prefs;
    if (keep.progress)
        countVisitFinished(prefs, store, static_cast<int>(receipt.goods.size()), level.cashCount);
    // A visit without goods leaves no receipt, yet still counts as finished above.
    if (keep.receipts && !receipt.goods.empty()) {
        keepReceipt(prefs, receipt);
        eng::worldStateRef<FreshReceipt>(world).receipt = receipt;
    }
    if (PlayClock* clock = PlayClock::find(world)) clock->visitEnded();
}

std::optional<Receipt> takeFreshReceipt(eng::World& world) {
    std::optional<Receipt> out;
    // The swap leaves an empty optional behind, so a second call returns nothing.
    out.swap(eng::worldStateRef<FreshReceipt>(world).receipt);
    return out;
}

} // namespace game
