// A world with the ad manager and the simulated ad networks on its boot scene, set up as the
// game's content sets them: every network on, every AdMob kind set up, one-second latencies.
#pragma once

#include "engine/ads/ad_clients.hpp"
#include "game/ads/ads_manager.hpp"
#include "tests/engine/ads_test_world.hpp"

#include <functional>
#include <string>

namespace game::test {

inline constexpr const char* kSignature = "cb-signature-do-not-log";

class AdsGame : public eng::test::AdTestWorld {
  public:
    using Author = std::function<void(AdsManager&, eng::ads::AdNetworkSimulator&)>;

    explicit AdsGame(const Author& author = {})
        : AdTestWorld([&author](eng::World& world, eng::Object& boot) {
              AdsManager& m = world.create("AdsManager", &boot).add<AdsManager>();
              m.enableCharboost = m.enableAdmob = m.enableTovanaAds = true;
              m.chartboostAppId = "cb-app";
              m.chartboostAppSignature = kSignature;
              m.setupAdmobBanner = m.setupAdmobInterstitial = m.setupAdmobRewardedVideo = true;
              m.admobBannerID = "banner-unit";
              m.admobInterstitialID = "interstitial-unit";
              m.admobRewardedVideoID = "rewarded-unit";
              m.tovanaAdId = "tovana-game";
              m.moreAppsUrl = "https://example.org/more";
              m.rateUsUrl = "https://example.org/rate";
              m.privacyPolicyUrl = "https://example.org/privacy";
              if (author) author(m, *boot.child("AdNetwork")->get<eng::ads::AdNetworkSimulator>());
          }) {}

    AdsManager& manager() { return AdsManager::instance(world); }
    std::shared_ptr<AdsManager::ClassWide> shared() { return AdsManager::classWide(world); }
    std::shared_ptr<eng::ads::InterstitialAd> interstitial() {
        auto s = shared();
        std::lock_guard lock(s->mutex);
        return s->interstitial;
    }
    // Lines of the manager's networks, tagged "Admob >> ", "Chartboost >> ", "TovanaAds >> ".
    std::vector<std::string> adLines() {
        std::vector<std::string> out;
        for (const std::string& l : log.lines)
            if (l.find(" >> ") != std::string::npos) out.push_back(l);
        return out;
    }
};

} // namespace game::test
