/*
 * Hands the authored ad settings to the world's ad libraries and drives their clock. The component
 * that stays registered applies its settings on waking, so they are in place before its first
 * update. From then on each update looks for changed settings and then ticks the libraries with
 * the world's time. The copy kept in applied_ decides whether anything is handed over again.
 */
#include "engine/ads/ad_network_simulator.hpp"

#include "engine/ads/ad_clients.hpp"
#include "engine/core/text_list.hpp"
#include "engine/core/world.hpp"

#include <cstdio>
#include <cstdlib>

namespace eng::ads {

namespace {

// The double an author meant by a float setting: 0.1f is read as 0.1, not 0.10000000149….
double asAuthored(float value) {
    char buf[32];
    // The fewest digits that read back as the same float win: 0.1f stops at one digit, while 2.25f
    // passes "2" and "2.2" and stops at "2.25". Nine digits are enough to tell any two finite
    // floats apart.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    // Reading the text as a double avoids widening the float, which would carry its rounding error
    // along.
    return std::strtod(buf, nullptr);
}

} // namespace

void AdNetworkSimulator::describe(Fields<AdNetworkSimulator>& f) {
    f.field("admobFill", &AdNetworkSimulator::admobFill)
        .range(0, 1)
        .field("admobLatency", &AdNetworkSimulator::admobLatency)
        .range(0, 3600)
        .field("admobFailureMessage", &AdNetworkSimulator::admobFailureMessage)
        .field("chartboostFill", &AdNetworkSimulator::chartboostFill)
        .range(0, 1)
        .field("chartboostLatency", &AdNetworkSimulator::chartboostLatency)
        .range(0, 3600)
        .enumeration("chartboostError", &AdNetworkSimulator::chartboostError,
                     impressionErrorNames())
        .field("tovanaFill", &AdNetworkSimulator::tovanaFill)
        .range(0, 1)
        .field("tovanaLatency", &AdNetworkSimulator::tovanaLatency)
        .range(0, 3600)
        .field("tovanaPlacements", &AdNetworkSimulator::tovanaPlacements)
        .field("videoSeconds", &AdNetworkSimulator::videoSeconds)
        .range(0, 3600)
        .field("rewardType", &AdNetworkSimulator::rewardType)
        .field("rewardAmount", &AdNetworkSimulator::rewardAmount)
        .range(0, 1e6)
        .field("waitForCallbacks", &AdNetworkSimulator::waitForCallbacks);
}

void AdNetworkSimulator::awake() {
    // A duplicate must not apply, or its settings would replace those of the registered one.
    if (registerOrRemoveDuplicate(*this)) apply();
}

// The values are matched to Applied by position, so both orders must agree; two swapped floats
// would still compile.
AdNetworkSimulator::Applied AdNetworkSimulator::current() const {
    return {admobFill,       admobLatency, admobFailureMessage, chartboostFill,   chartboostLatency,
            chartboostError, tovanaFill,   tovanaLatency,       tovanaPlacements, videoSeconds,
            rewardType,      rewardAmount, waitForCallbacks};
}

// Field by field, so that an unchanged frame copies no string.
bool AdNetworkSimulator::unchanged(const Applied& a) const {
    // A setting missing from this comparison could change without being handed over.
    return a.admobFill == admobFill && a.admobLatency == admobLatency &&
           a.admobFailureMessage == admobFailureMessage && a.chartboostFill == chartboostFill &&
           a.chartboostLatency == chartboostLatency && a.chartboostError == chartboostError &&
           a.tovanaFill == tovanaFill && a.tovanaLatency == tovanaLatency &&
           a.tovanaPlacements == tovanaPlacements && a.videoSeconds == videoSeconds &&
           a.rewardType == rewardType && a.rewardAmount == rewardAmount &&
           a.waitForCallbacks == waitForCallbacks;
}

// Settings are looked at every frame, so a change made while running takes effect at once.
void AdNetworkSimulator::apply() {
    // applied_ is empty until the first call, which therefore hands everything over.
    if (applied_ && unchanged(*applied_)) return;
    applied_ = current();
    AdClients& ads = adClients(world());
    ads.network().configure(AdNetwork::Admob, {admobFill, admobLatency});
    ads.network().configure(AdNetwork::Chartboost, {chartboostFill, chartboostLatency});
    ads.network().configure(AdNetwork::Tovana, {tovanaFill, tovanaLatency});
    ads.admob().setFailureMessage(admobFailureMessage);
    ads.admob().setReward({rewardType, asAuthored(rewardAmount)});
    ads.admob().setVideoSeconds(videoSeconds);
    ads.admob().callbacks().setWaitForCallbacks(waitForCallbacks);
    ads.chartboost().setFailure(chartboostError);
    ads.tovana().setPlacements(splitCommaList(tovanaPlacements));
    ads.tovana().setVideoSeconds(videoSeconds);
}

void AdNetworkSimulator::update() {
    // Settings go first, so this frame's tick already runs with them.
    apply();
    adClients(world()).tick(world().time());
}

} // namespace eng::ads
