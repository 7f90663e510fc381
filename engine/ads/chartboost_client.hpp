// An ad client shaped like the Chartboost library: interstitials cached and shown at named
// locations, with the library's class-wide events (one set per world here). Main thread only.
// The app signature is a secret: it is checked for presence, never logged or traced.
#pragma once

#include "engine/ads/ad_event.hpp"
#include "engine/ads/ad_stage.hpp"
#include "engine/ads/simulated_network.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace eng::ads {

struct ChartboostLocation {
    std::string name;
    // The library's predefined location.
    static const ChartboostLocation& Default() {
        static const ChartboostLocation location{"Default"};
        return location;
    }
    friend bool operator==(const ChartboostLocation&, const ChartboostLocation&) = default;
};

enum class ChartboostImpressionError : std::int32_t {
    Internal,
    InternetUnavailable,
    NetworkFailure,
    NoAdFound,
    SessionNotStarted,
    ImpressionAlreadyVisible,
};
const char* impressionErrorName(ChartboostImpressionError error);
std::vector<std::pair<std::string, int>> impressionErrorNames();

class ChartboostClient {
  public:
    ChartboostClient(SimulatedNetwork& network, AdStage& stage)
        : network_(network), stage_(stage) {}

    AdEvent<const ChartboostLocation&, ChartboostImpressionError> didFailToLoadInterstitial;
    AdEvent<const ChartboostLocation&> didCloseInterstitial;
    AdEvent<const ChartboostLocation&> didClickInterstitial;
    AdEvent<const ChartboostLocation&> didCacheInterstitial;
    AdQuestion<const ChartboostLocation&> shouldDisplayInterstitial;

    // Starts the session; without an app id and signature the session does not start and
    // every cache fails with SessionNotStarted.
    void start(std::string appId, std::string appSignature);
    bool started() const { return started_; }
    void cacheInterstitial(const ChartboostLocation& location);
    bool hasInterstitial(const ChartboostLocation& location) const;
    // Shows the interstitial cached at `location` if the game agrees to display it now.
    void showInterstitial(const ChartboostLocation& location);

    // The simulated network's reason when it has no ad.
    void setFailure(ChartboostImpressionError error) { failure_ = error; }

  private:
    void fail(const ChartboostLocation& location, ChartboostImpressionError error);

    SimulatedNetwork& network_;
    AdStage& stage_;
    bool started_ = false;
    std::string appId_;
    std::string appSignature_;
    std::set<std::string> cached_;
    std::set<std::string> caching_;
    ChartboostImpressionError failure_ = ChartboostImpressionError::NoAdFound;
};

} // namespace eng::ads
