// The step a store level is at. The level (HandbagStore) owns it and moves it on, only
// forward, from its own methods; everything else reads it (HandbagStore::phase()) or listens
// to HandbagStore::phaseChanged.
//
//   Shopping         the aisle: goods are picked until the list counter reaches 0
//   ListDone         the list is done; the checkout opens 1.5 s later
//   Scanning         the checkout: cart items go over the scanner
//   ChoosingPayment  the cart is empty: cash or card
//   Paying           a payment pad is open (HandbagStore::payment() says which)
//   Bagging          paid: the final panel is up and the paid goods go into the bag
//   Done             every good is in the bag: the home button shows
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class LevelPhase : std::uint8_t {
    Shopping,
    ListDone,
    Scanning,
    ChoosingPayment,
    Paying,
    Bagging,
    Done,
};

enum class Payment : std::uint8_t { None, Cash, Card };

constexpr std::string_view phaseName(LevelPhase p) {
    constexpr std::string_view kNames[] = {"shopping", "list done", "scanning", "choosing",
                                           "paying",   "bagging",   "done"};
    return kNames[static_cast<std::size_t>(p)];
}

} // namespace game
