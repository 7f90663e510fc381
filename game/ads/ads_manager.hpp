// AdsManager: the game's single front for advertising. It starts up to three ad networks
// (AdMob, Chartboost, Tovana) on its first frame, keeps the AdMob ads loaded again after each
// showing, shows one network's ad on request or the first ready one in a fixed order, and opens
// the rate, more-apps and privacy links. Every network event is a log line tagged with its
// network. The home button of each store level shows the AdMob interstitial.
//
// Class-wide fields (the current interstitial, banner and rewarded video, the ad unit ids the
// reloads use) are kept once per world in ClassWide: tests run many worlds side by side. The
// AdMob handlers are class-wide too and run on the AdMob client's own thread: they touch only
// ClassWide (behind its lock) and the AdMob client, and their log lines wait in ClassWide's
// queue until the manager's next frame writes them to the log on the main thread.
//
// The ids, the Chartboost app signature and the links are authored settings. The signature is
// a secret: it goes to the Chartboost client and nowhere else, never to a log or trace line.
#pragma once

#include "engine/ads/ad_event.hpp"
#include "engine/ads/admob_client.hpp"
#include "engine/ads/chartboost_client.hpp"
#include "engine/ads/log_queue.hpp"
#include "engine/ads/tovana_client.hpp"
#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace game {

enum class AdmobBannerPostion : std::int32_t { Top = 0, Bottom = 1 };

class AdsManager : public eng::ComponentOf<AdsManager> {
  public:
    static constexpr const char* kTypeName = "AdsManager";
    static void describe(eng::Fields<AdsManager>& f);
    static const eng::MethodTable& methodTable(); // the three links, for authored buttons

    struct ClassWide : std::enable_shared_from_this<ClassWide> {
        explicit ClassWide(eng::World& world);

        eng::ads::AdmobClient& admob;
        eng::ads::LogQueue log; // lines of the AdMob handlers, for the main thread

        std::mutex mutex; // guards the fields below
        std::shared_ptr<eng::ads::InterstitialAd> interstitial;
        std::shared_ptr<eng::ads::BannerView> bannerView;
        eng::ads::RewardedVideoAd* rewardedVideoAd = nullptr; // the library's own object
        std::string bannerID;
        std::string interstitialID;
        std::string rewardedVideoID;
        eng::ads::AdPosition bannerAdPosition = eng::ads::AdPosition::Top;
    };

    // Build settings: no operation reads them.
    std::string companyName;
    std::string productName;
    std::string bundleIdentifier;
    std::string version;
    std::string bundleVersionCode;
    bool enableCharboost = false;
    bool enableAdmob = false;
    bool enableTovanaAds = false;
    static constexpr const char* CHARBOOST_AD_TAG = "Chartboost >> ";
    std::string chartboostAppId = "";
    std::string chartboostAppSignature = "";
    static constexpr const char* ADMOB_AD_TAG = "Admob >> ";
    bool setupAdmobBanner = false;
    bool setupAdmobInterstitial = false;
    bool setupAdmobRewardedVideo = false;
    AdmobBannerPostion bannerPosition = AdmobBannerPostion::Top;
    std::string admobBannerID;
    std::string admobInterstitialID;
    std::string admobRewardedVideoID;
    static constexpr const char* AD_TAG = "TovanaAds >> ";
    static constexpr const char* AD_VIDEO_PLACEMENT_TAG = "video";
    static constexpr const char* AD_REWARDED_VIDEO_PLACEMENT_TAG = "rewardedVideo";
    std::string tovanaAdId;
    bool testMode = false;

  private:
    std::string gameID;

  public:
    std::string moreAppsUrl;
    std::string rateUsUrl;
    std::string privacyPolicyUrl;
    // A message naming the policy's page in each language ("pages/privacy-uk.html"); where the
    // shown language's is not a page of the game's own, privacyPolicyUrl opens instead.
    std::string privacyPolicyPage;

    // The registered manager; the first live one when none is (it is then registered).
    static AdsManager& instance(eng::World& world);
    static std::shared_ptr<ClassWide> classWide(eng::World& world);

    static void RequestBanner(eng::World& world);
    // Safe on the AdMob thread.
    static void RequestInterstitial(ClassWide& shared, const std::string& adUnitId);
    static void RequestRewardedVideo(ClassWide& shared, const std::string& key);

    // Shows the AdMob interstitial if one has loaded; otherwise nothing happens.
    void ShowAdmobInterstitial();
    void ShowAdmobRewardedVideo();
    void showCharboostInterstitial();
    void InitiliazeTovanaAds();
    void ShowTovanaVideoAd();
    void ShowTovanaRewardedVideoAd();
    void Show_Charboost_TovanaAd_Admob();
    void Show_Admob_Charboost_Tovana();
    void Show_Charboost_Admob_Tovana();
    void Show_Admob_TovanaAd_Charboost();
    void RateUs();
    void MoreApps();
    void PrivacyPolicy();

    // AdMob event handlers, attached to the AdMob objects; called on the AdMob thread.
    using Interstitial = eng::ads::InterstitialAd;
    using Rewarded = eng::ads::RewardedVideoAd;
    using NoArgs = eng::ads::AdEventArgs;
    using Failure = eng::ads::AdFailedToLoadEventArgs;
    static void HandleInterstitialLoaded(ClassWide&, const Interstitial&, const NoArgs&);
    static void HandleInterstitialFailedToLoad(ClassWide&, const Interstitial&, const Failure&);
    static void HandleInterstitialOpened(ClassWide&, const Interstitial&, const NoArgs&);
    static void HandleInterstitialClosed(ClassWide&, const Interstitial&, const NoArgs&);
    static void HandleInterstitialLeftApplication(ClassWide&, const Interstitial&, const NoArgs&);
    static void RewardedVideoAdLoaded(ClassWide&, const Rewarded&, const NoArgs&);
    static void RewardedVideoAdFailedToLoad(ClassWide&, const Rewarded&, const Failure&);
    static void RewardedVideoAdOpening(ClassWide&, const Rewarded&, const NoArgs&);
    static void RewardedVideoAdStarted(ClassWide&, const Rewarded&, const NoArgs&);
    static void RewardedVideoAdClosed(ClassWide&, const Rewarded&, const NoArgs&);
    static void RewardedVideoAdLeavingApplication(ClassWide&, const Rewarded&, const NoArgs&);
    static void RewardedVideoAdRewarded(ClassWide&, const Rewarded&, const eng::ads::Reward&);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

  private:
    enum class Network { Admob, Chartboost, Tovana };

    // Tokens of the Chartboost handlers this manager attached. A copy has attached none.
    struct ChartboostHandlers {
        ChartboostHandlers() = default;
        ChartboostHandlers(const ChartboostHandlers&) {}
        ChartboostHandlers& operator=(const ChartboostHandlers&) = delete;
        std::array<eng::ads::HandlerToken, 5> tokens{};
        bool attached = false;
    };

    void InitializeCharboost();
    void InitializeAdmob();
    void didFailToLoadInterstitial(const eng::ads::ChartboostLocation& location,
                                   eng::ads::ChartboostImpressionError error);
    void didCloseInterstitial(const eng::ads::ChartboostLocation& location);
    void didClickInterstitial(const eng::ads::ChartboostLocation& location);
    void didCacheInterstitial(const eng::ads::ChartboostLocation& location);
    bool shouldDisplayInterstitial(const eng::ads::ChartboostLocation& location);
    void HandleShowVideoResult(eng::ads::ShowResult result);
    void HandleShowRewardedVideoResult(eng::ads::ShowResult result);

    std::shared_ptr<eng::ads::InterstitialAd> readyInterstitial();
    eng::ads::RewardedVideoAd* readyRewardedVideo();
    bool ready(Network network);
    void show(Network network);
    void showFirstReady(const std::array<Network, 3>& order);
    // Options whose result goes to `handler` of the manager on this object, if it still lives.
    eng::ads::ShowOptions resultTo(void (AdsManager::*handler)(eng::ads::ShowResult));

    ChartboostHandlers chartboostHandlers_;
};

} // namespace game
