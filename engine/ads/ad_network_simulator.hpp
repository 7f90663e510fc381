// AdNetworkSimulator: the authored settings of the simulated ad networks (fill, latency, what a
// no-fill says, video length, reward) and their clock: each frame it ticks the world's ad
// libraries with the world's time. One per world; a later one removes itself.
//
// waitForCallbacks: the AdMob-like client calls back from its own thread; with this on (the
// default) each hand-over waits until the callbacks have run, so runs are repeatable. Off, the
// callbacks run alongside the frame.
#pragma once

#include "engine/ads/chartboost_client.hpp"
#include "engine/core/component.hpp"

#include <optional>
#include <string>

namespace eng::ads {

class AdNetworkSimulator : public ComponentOf<AdNetworkSimulator> {
  public:
    static constexpr const char* kTypeName = "AdNetworkSimulator";
    static void describe(Fields<AdNetworkSimulator>& f);

    float admobFill = 1;
    float admobLatency = 1;
    std::string admobFailureMessage = "No fill";
    float chartboostFill = 1;
    float chartboostLatency = 1;
    ChartboostImpressionError chartboostError = ChartboostImpressionError::NoAdFound;
    float tovanaFill = 1;
    float tovanaLatency = 1;
    std::string tovanaPlacements = "video,rewardedVideo"; // comma-separated, default first
    float videoSeconds = 5;
    std::string rewardType = "coins";
    float rewardAmount = 10;
    bool waitForCallbacks = true;

    void awake() override;
    void update() override;

  private:
    // The settings as last handed to the ad libraries; they are handed over again (and the
    // placements and reward parsed again) only when one of them has changed.
    struct Applied {
        float admobFill, admobLatency;
        std::string admobFailureMessage;
        float chartboostFill, chartboostLatency;
        ChartboostImpressionError chartboostError;
        float tovanaFill, tovanaLatency;
        std::string tovanaPlacements;
        float videoSeconds;
        std::string rewardType;
        float rewardAmount;
        bool waitForCallbacks;
    };
    Applied current() const;
    bool unchanged(const Applied& a) const;
    void apply();
    std::optional<Applied> applied_;
};

} // namespace eng::ads
