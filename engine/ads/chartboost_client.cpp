/*
 * Tracks one simulated interstitial per named location: a cache request goes to the network, its
 * answer moves the name from caching_ to cached_, and a successful show uses the cached entry up.
 * A name is in at most one of the two sets. The game hears of outcomes through the events, which
 * are raised after the sets are updated, so a handler can call back into the client. A session has
 * to be started before anything can be cached.
 */
#include "engine/ads/chartboost_client.hpp"

#include <array>

namespace eng::ads {

namespace {

// Indexed by the enum's value, so the order here must match ChartboostImpressionError.
constexpr std::array<const char*, 6> kErrorNames = {
    "Internal",  "InternetUnavailable", "NetworkFailure",
    "NoAdFound", "SessionNotStarted",   "ImpressionAlreadyVisible"};

} // namespace

const char* impressionErrorName(ChartboostImpressionError error) {
    // A negative value such as -1 turns into a huge index, so this one bound check covers both
    // ends.
    auto i = static_cast<std::size_t>(error);
    return i < kErrorNames.size() ? kErrorNames[i] : "Internal";
}

std::vector<std::pair<std::string, int>> impressionErrorNames() {
    std::vector<std::pair<std::string, int>> out;
    for (std::size_t i = 0; i < kErrorNames.size(); ++i)
        out.emplace_back(kErrorNames[i], static_cast<int>(i));
    return out;
}

void ChartboostClient::start(std::string appId, std::string appSignature) {
    if (appId.empty() || appSignature.empty()) {
        stage_.trace("chartboost start refused: the app id or the app signature is missing");
        return;
    }
    appId_ = std::move(appId);
    appSignature_ = std::move(appSignature);
    started_ = true;
    stage_.trace("chartboost start " + appId_);
}

void ChartboostClient::fail(const ChartboostLocation& location, ChartboostImpressionError error) {
    stage_.trace("chartboost failed to load " + location.name + ": " + impressionErrorName(error));
    didFailToLoadInterstitial.raise(location, error);
}

void ChartboostClient::cacheInterstitial(const ChartboostLocation& location) {
    stage_.trace("chartboost cache " + location.name);
    if (!started_) {
        fail(location, ChartboostImpressionError::SessionNotStarted);
        return;
    }
    if (cached_.count(location.name)) {
        didCacheInterstitial.raise(location); // already there: reported at once
        return;
    }
    // Repeated requests during a load share its single answer and its single event.
    if (!caching_.insert(location.name).second) return; // its answer is on the way
    network_.request(AdNetwork::Chartboost, {}, [this, location](bool filled) {
        // Erased before the events are raised: a handler that caches again at once would otherwise
        // be taken for a repeat and dropped.
        caching_.erase(location.name);
        if (!filled) {
            // Read when the answer arrives, so a setFailure made during the wait still counts.
            fail(location, failure_);
            return;
        }
        cached_.insert(location.name);
        stage_.trace("chartboost cached " + location.name);
        didCacheInterstitial.raise(location);
    });
}

bool ChartboostClient::hasInterstitial(const ChartboostLocation& location) const {
    return cached_.count(location.name) > 0;
}

void ChartboostClient::showInterstitial(const ChartboostLocation& location) {
    if (!hasInterstitial(location)) {
        fail(location, ChartboostImpressionError::NoAdFound);
        return;
    }
    if (!shouldDisplayInterstitial.ask(location)) {
        stage_.trace("chartboost show " + location.name + " declined by the game");
        return;
    }
    AdOverlay* overlay = stage_.present(
        {"chartboost interstitial", "Chartboost interstitial", 0, false},
        [this, location] {
            stage_.trace("chartboost clicked " + location.name);
            didClickInterstitial.raise(location);
        },
        [this, location](const AdOverlay&) {
            stage_.trace("chartboost closed " + location.name);
            didCloseInterstitial.raise(location);
        });
    // A refused overlay leaves the ad in cached_, so it can be shown later without another load.
    if (!overlay) {
        fail(location, ChartboostImpressionError::ImpressionAlreadyVisible);
        return;
    }
    cached_.erase(location.name);
    stage_.trace("chartboost shown " + location.name);
}

} // namespace eng::ads
