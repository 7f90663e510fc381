// An ad client shaped like the AdMob library: banner views, interstitials and the one shared
// rewarded-video object, loaded with ad requests through the simulated network.
//
// Threads: the events of the interstitials and of the rewarded video are raised on the client's
// own callback thread (CallbackThread), never on the main thread. Handlers may create ads,
// attach handlers and load ads from there: those calls are safe on any thread. Showing an ad
// and everything that draws happen on the main thread. Every event is also an `ad …` trace
// line, written on the main thread as the event is handed to the callback thread.
#pragma once

#include "engine/ads/ad_event.hpp"
#include "engine/ads/ad_request.hpp"
#include "engine/ads/ad_stage.hpp"
#include "engine/ads/callback_thread.hpp"
#include "engine/ads/simulated_network.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace eng::ads {

struct AdEventArgs {};
struct AdFailedToLoadEventArgs {
    std::string message;
};
struct Reward {
    std::string type;
    double amount = 0;
};

struct AdSize {
    static constexpr int kFullWidth = -1;
    static constexpr int kChosenHeight = -2;
    int width = 320;
    int height = 50;
    // Full screen width, height chosen by the library for the screen.
    static constexpr AdSize smartBanner() { return {kFullWidth, kChosenHeight}; }
    bool isSmart() const { return width == kFullWidth && height == kChosenHeight; }
};

// Where one ad object is in its life.
enum class AdState { Idle, Loading, Loaded, Failed, Showing, Shown };

class AdmobClient;

class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    BannerView(AdmobClient& client, std::string adUnitId, AdSize size, AdPosition position);

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // Any thread. Once loaded the banner is drawn and stays while this object lives.
    void loadAd(const AdRequest& request);
    AdState state() const;
    bool isLoaded() const { return state() == AdState::Loaded; }

  private:
    void answer(std::uint64_t load, bool filled);

    AdmobClient& client_;
    const std::string adUnitId_;
    const AdSize size_;
    const AdPosition position_;
    mutable std::mutex mutex_;
    AdState state_ = AdState::Idle;
    std::uint64_t load_ = 0;
    ObjectId drawing_; // main thread
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
  public:
    using Event = AdEvent<const InterstitialAd&, const AdEventArgs&>;
    Event loaded;
    AdEvent<const InterstitialAd&, const AdFailedToLoadEventArgs&> failedToLoad;
    Event opening;
    Event closed;
    Event leavingApplication;

    InterstitialAd(AdmobClient& client, std::string adUnitId);

    const std::string& adUnitId() const { return adUnitId_; }
    void loadAd(const AdRequest& request); // any thread
    AdState state() const;
    bool isLoaded() const { return state() == AdState::Loaded; }
    // Main thread. Shows the ad once it has loaded; an interstitial shows once.
    void show();

  private:
    void answer(std::uint64_t load, bool filled);

    AdmobClient& client_;
    const std::string adUnitId_;
    mutable std::mutex mutex_;
    AdState state_ = AdState::Idle;
    std::uint64_t load_ = 0;
};

class RewardedVideoAd : public std::enable_shared_from_this<RewardedVideoAd> {
  public:
    using Event = AdEvent<const RewardedVideoAd&, const AdEventArgs&>;
    Event loaded;
    AdEvent<const RewardedVideoAd&, const AdFailedToLoadEventArgs&> failedToLoad;
    Event opening;
    Event started;
    Event closed;
    Event leavingApplication;
    AdEvent<const RewardedVideoAd&, const Reward&> rewarded;

    explicit RewardedVideoAd(AdmobClient& client) : client_(client) {}

    // Any thread. Loads a video for this ad unit; after a showing it must be loaded again.
    void loadAd(const AdRequest& request, std::string adUnitId);
    std::string adUnitId() const;
    AdState state() const;
    bool isLoaded() const { return state() == AdState::Loaded; }
    // Main thread. Closing it earns the reward, then closes.
    void show();

  private:
    void answer(std::uint64_t load, bool filled);

    AdmobClient& client_;
    mutable std::mutex mutex_;
    std::string adUnitId_;
    AdState state_ = AdState::Idle;
    std::uint64_t load_ = 0;
};

class AdmobClient {
  public:
    AdmobClient(SimulatedNetwork& network, AdStage& stage);
    ~AdmobClient();

    // Any thread.
    std::shared_ptr<BannerView> createBanner(std::string adUnitId, AdSize size,
                                             AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId);
    // The library's one rewarded-video object.
    RewardedVideoAd& rewardedVideo() { return *rewarded_; }

    CallbackThread& callbacks() { return *callbacks_; }

    // Main thread: what the simulated network says when it has no ad, and what a video earns.
    void setFailureMessage(std::string message) { failureMessage_ = std::move(message); }
    const std::string& failureMessage() const { return failureMessage_; }
    void setReward(Reward reward) { reward_ = std::move(reward); }
    const Reward& reward() const { return reward_; }
    // Reports what handlers threw on the callback thread, as error lines.
    void reportCallbackFailures();

  private:
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardedVideoAd;
    void deliver(std::function<void()> raise) { callbacks_->post(std::move(raise)); }

    SimulatedNetwork& network_;
    AdStage& stage_;
    std::string failureMessage_ = "No fill";
    Reward reward_{"coins", 10};
    std::shared_ptr<RewardedVideoAd> rewarded_;
    // Last: joined first, so no callback outlives what it may reach.
    std::unique_ptr<CallbackThread> callbacks_;
};

} // namespace eng::ads
