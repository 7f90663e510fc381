/*
 * Holds the scripts that lead from the main menu to each stop, as text for the script parser. The
 * path through a store is a chain of strings in which each one repeats the steps before it and
 * adds its own. A stop is thus complete in itself and needs a fresh boot, not the stop listed
 * before it.
 */
#include "platform/headless/screen_tour.hpp"

namespace host {

namespace {

// These constants are initialised from top to bottom, so each must stay below the one it extends.
// A changed wait or tap here reaches the later stops built on it.
const std::string kFloor = "tap playButton\nwait 0.5\ntap handbagStorebtn\nwait 0.5\n";
const std::string kCheckout = kFloor + "tap purseButton1 x9 every 0.4\nwait 2\n";
// The nine drags match the nine purse taps of the step before; change both counts together.
const std::string kChoice =
    kCheckout + "drag \"ShoppingCart/p1Image(Clone)\" onto scannerImage x9 every 1.6\nwait 1.6\n";
const std::string kCash = kChoice + "tap cashButton\nwait 0.5\n";
const std::string kFinal = kCash + "tap coin1 x10 every 0.3\nwait 2.1\n";
const std::string kHome =
    kFinal + "drag \"GetObject/p1Image(Clone)\" onto shoppingbagImage x9 every 0.5\nwait 2.1\n";

} // namespace

const std::vector<TourStop>& screenTour() {
    // Built on the first call and shared by later ones.
    static const std::vector<TourStop> stops = {
        {"main menu", "wait 0.5\n"},
        {"parental gate", "tap parentsButton\nwait 0.5\nexpect active gateKey1\n"},
        {"parents' corner",
         "tap parentsButton\nanswer gate\nwait 0.5\nexpect active cornerMusic\n"},
        {"store selection", "tap playButton\nwait 0.5\n"},
        {"shopping floor", kFloor},
        {"checkout", kCheckout + "expect active checkoutPanel\n"},
        {"payment choice", kChoice + "expect active paymentSelection\n"},
        {"cash pad", kCash + "expect active OnCash\n"},
        {"card pad", kChoice + "tap cardButton\nwait 0.5\nexpect active OnTerminal\n"},
        {"final panel", kFinal + "expect active finalPanel\n"},
        {"home button", kHome + "expect active homebtn\n"},
        // an ad after the first finished store, past its guard time (it takes no touch then)
        {"ad",
         "set childSafety interstitialEvery 1\nset childSafety interstitialAfterLightUp false\n" +
             kHome + "tap homebtn\nwait 1.2\nexpect active AdClose\n"},
    };
    return stops;
}

} // namespace host
