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
#include <functional>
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

// What the interstitial and the rewarded video share: the load bookkeeping, the network's answer
// and the full-screen showing. `Ad` is the concrete ad: the events name it and the callbacks hold
// shared pointers to it. It may hide `afterOpening` and `beforeClosed` to raise more events there.
template <class Ad> class FullScreenAd : public std::enable_shared_from_this<Ad> {
  public:
    using Event = AdEvent<const Ad&, const AdEventArgs&>;
    Event loaded;
    AdEvent<const Ad&, const AdFailedToLoadEventArgs&> failedToLoad;
    Event opening;
    Event closed;
    Event leavingApplication;

    AdState state() const;
    bool isLoaded() const { return state() == AdState::Loaded; }
    // Main thread. Shows the ad once it has loaded; after a showing it must be loaded again.
    void show();

  protected:
    // `label` starts its trace lines ("admob interstitial"), `caption` is shown on its card.
    FullScreenAd(AdmobClient& client, std::string label, std::string caption)
        : client_(client), label_(std::move(label)), caption_(std::move(caption)) {}

    // Any thread. Loads from `adUnitId` unless `accept`, run under the lock, refuses.
    template <class Accept> void startLoad(const std::string& adUnitId, Accept accept);
    // The "LABEL WHAT" trace line, and `raise` handed to the callback thread.
    void notify(const std::string& what, std::function<void()> raise);
    // The "LABEL WHAT" trace line alone.
    void traceOnly(const std::string& what);
    void afterOpening(const std::shared_ptr<Ad>&) {}
    void beforeClosed(const std::shared_ptr<Ad>&, const AdOverlay&) {}
    // Seconds the ad plays before it may count as watched (0: not a video).
    double videoSeconds() const { return 0; }

    AdmobClient& client_;
    mutable std::mutex mutex_;
    AdState state_ = AdState::Idle;

  private:
    void answer(std::uint64_t load, bool filled);

    const std::string label_;
    const std::string caption_;
    std::uint64_t load_ = 0;
};

class InterstitialAd : public FullScreenAd<InterstitialAd> {
  public:
    InterstitialAd(AdmobClient& client, std::string adUnitId);

    const std::string& adUnitId() const { return adUnitId_; }
    void loadAd(const AdRequest& request); // any thread

  private:
    const std::string adUnitId_;
};

class RewardedVideoAd : public FullScreenAd<RewardedVideoAd> {
  public:
    Event started;
    AdEvent<const RewardedVideoAd&, const Reward&> rewarded;

    explicit RewardedVideoAd(AdmobClient& client)
        : FullScreenAd(client, "admob rewarded video", "AdMob rewarded video") {}

    // Any thread. Loads a video for this ad unit; after a showing it must be loaded again.
    void loadAd(const AdRequest& request, std::string adUnitId);
    std::string adUnitId() const;

  private:
    friend class FullScreenAd<RewardedVideoAd>;
    void afterOpening(const std::shared_ptr<RewardedVideoAd>& self);
    // Closing it once it has played to its end earns the reward; closed early it earns none.
    void beforeClosed(const std::shared_ptr<RewardedVideoAd>& self, const AdOverlay& shown);
    double videoSeconds() const;

    std::string adUnitId_; // under mutex_
};

extern template class FullScreenAd<InterstitialAd>;
extern template class FullScreenAd<RewardedVideoAd>;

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
    // How long the rewarded video plays.
    void setVideoSeconds(double seconds) { videoSeconds_ = seconds; }
    double videoSeconds() const { return videoSeconds_; }
    // Reports what handlers threw on the callback thread, as error lines.
    void reportCallbackFailures();

  private:
    friend class BannerView;
    template <class Ad> friend class FullScreenAd;
    void deliver(std::function<void()> raise) { callbacks_->post(std::move(raise)); }

    SimulatedNetwork& network_;
    AdStage& stage_;
    std::string failureMessage_ = "No fill";
    Reward reward_{"coins", 10};
    double videoSeconds_ = 5;
    std::shared_ptr<RewardedVideoAd> rewarded_;
    // Last: joined first, so no callback outlives what it may reach.
    std::unique_ptr<CallbackThread> callbacks_;
};

} // namespace eng::ads
