// The road from the checkout to the end of a level: the payment choice once the checkout cart is
// empty, cash or card, the final panel once paid, and the home button once every picked good
// has reached the bag. Each step only switches authored objects on and off.
#include "engine/core/world.hpp"

#include "game/shell/sound_manager.hpp"
#include "game/store/handbag_store.hpp"
#include <algorithm>

namespace game {

void HandbagStore::GoForPayment() {
    if (need(ShoppingCart, "ShoppingCart").childCount() != 0) return;
    advanceTo(LevelPhase::ChoosingPayment);
    need(paymentSelection, "paymentSelection").setActive(true);
}

void HandbagStore::onCashbtn() {
    SoundManager::instance(world()).PlayClickSound();
    if (phase_ < LevelPhase::Paying) payment_ = Payment::Cash;
    advanceTo(LevelPhase::Paying);
    need(paymentSelection, "paymentSelection").setActive(false);
    need(OnCash, "OnCash").setActive(true);
}

void HandbagStore::onCardbtn() {
    SoundManager::instance(world()).PlayClickSound();
    if (phase_ < LevelPhase::Paying) payment_ = Payment::Card;
    advanceTo(LevelPhase::Paying);
    need(paymentSelection, "paymentSelection").setActive(false);
    need(OnTerminal, "OnTerminal").setActive(true);
}

void HandbagStore::GoForFinal() {
    if (need(ShoppingCart, "ShoppingCart").childCount() != 0) return;
    advanceTo(LevelPhase::Bagging);
    need(checkoutPanel, "checkoutPanel").setActive(false);
    need(finalPanel, "finalPanel").setActive(true);
    need(_charac, "_charac").setActive(false);
    need(OnCash, "OnCash").setActive(false);
    need(OnTerminal, "OnTerminal").setActive(false);
}

void HandbagStore::putInBag(eng::ObjectId item) {
    if (std::find(inBag_.begin(), inBag_.end(), item) == inBag_.end()) inBag_.push_back(item);
    itemCount = static_cast<std::int32_t>(inBag_.size());
}

// Every bought good in the bag, each counted once: the home button shows.
void HandbagStore::AppearHomebtn() {
    if (itemCount != userCount) return;
    advanceTo(LevelPhase::Done);
    need(homebtn, "homebtn").setActive(true);
}

} // namespace game
