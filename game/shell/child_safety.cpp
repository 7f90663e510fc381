/*
 * Ties the "childSafety" keys to the fields of ChildSafety and puts the result to work in a world.
 * The row table says how each key is read and what limits it has; applyChildSafety then hands the
 * tap policy to the ad stage and the gate to the link opener.
 */
#include "game/shell/child_safety.hpp"

#include "engine/ads/ad_clients.hpp"
#include "engine/core/world.hpp"
#include "game/shell/parental_gate.hpp"

#include <array>

namespace game {

namespace {

// The count is part of the type: a sixth row does not compile until the 5 is raised.
constexpr std::array<SettingRow<ChildSafety>, 5> kChildSafetyRows = {
    flagSetting("parentalGate", &ChildSafety::parentalGate, "false"),
    secondsSetting("adTapGuardSeconds", &ChildSafety::adTapGuardSeconds,
                   ChildSafety::kMaxGuardSeconds, "0"),
    flagSetting("adClickOut", &ChildSafety::adClickOut, "true"),
    wholeSetting("interstitialEvery", &ChildSafety::interstitialEvery, 1,
                 ChildSafety::kMaxInterstitialEvery, "finished stores", "1"),
    flagSetting("interstitialAfterLightUp", &ChildSafety::interstitialAfterLightUp, "false"),
};

// Reads only the two ad fields; the link guard goes in whatever parentalGate holds.
void applyChildSafety(eng::World& world, const ChildSafety& settings) {
    eng::ads::adClients(world).stage().setTapPolicy(
        {settings.adTapGuardSeconds, settings.adClickOut});
    // The gate stands in the world's one link opener, in front of whatever opener the host
    // hands in, before or after this.
    world.links().setGuard([&world](const std::string&, std::function<void()> pass) {
        // The address is ignored, so each link meets the same gate; running pass is what lets the
        // link go on.
        ParentalGate::whenGrownUp(world, std::move(pass));
    });
}

} // namespace

const SettingsObject<ChildSafety>& childSafetyObject() {
    static const SettingsObject<ChildSafety> object{"childSafety", kChildSafetyRows,
                                                    KeyListing::Braces, applyChildSafety};
    return object;
}

} // namespace game
