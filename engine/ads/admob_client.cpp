#include "engine/ads/admob_client.hpp"

#include "engine/core/world.hpp"

namespace eng::ads {

namespace {

const char* placeName(AdPosition p) {
    return p == AdPosition::Bottom ? "at the bottom" : "at the top";
}

} // namespace

// ---- banner --------------------------------------------------------------------------------

BannerView::BannerView(AdmobClient& client, std::string adUnitId, AdSize size, AdPosition position)
    : client_(client), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

AdState BannerView::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void BannerView::loadAd(const AdRequest&) {
    std::uint64_t load;
    {
        std::lock_guard lock(mutex_);
        state_ = AdState::Loading;
        load = ++load_;
    }
    client_.network_.request(AdNetwork::Admob, "admob banner load " + adUnitId_,
                             [weak = weak_from_this(), load](bool filled) {
                                 if (auto self = weak.lock()) self->answer(load, filled);
                             });
}

void BannerView::answer(std::uint64_t load, bool filled) {
    {
        std::lock_guard lock(mutex_);
        if (load != load_ || state_ != AdState::Loading) return;
        state_ = filled ? AdState::Loaded : AdState::Failed;
    }
    AdStage& stage = client_.stage_;
    if (!filled) {
        stage.trace("admob banner failed to load: " + client_.failureMessage());
        return;
    }
    if (!stage.world().get(drawing_)) {
        Vec2 pixels = size_.isSmart()
                          ? Vec2{0, stage.smartBannerHeight()}
                          : Vec2{static_cast<float>(size_.width), static_cast<float>(size_.height)};
        drawing_ = stage.showBanner(weak_from_this(), position_, pixels, "AdMob banner");
    }
    stage.trace(std::string("admob banner loaded ") + placeName(position_));
}

// ---- interstitial --------------------------------------------------------------------------

InterstitialAd::InterstitialAd(AdmobClient& client, std::string adUnitId)
    : client_(client), adUnitId_(std::move(adUnitId)) {}

AdState InterstitialAd::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void InterstitialAd::loadAd(const AdRequest&) {
    std::uint64_t load;
    {
        std::lock_guard lock(mutex_);
        state_ = AdState::Loading;
        load = ++load_;
    }
    client_.network_.request(AdNetwork::Admob, "admob interstitial load " + adUnitId_,
                             [weak = weak_from_this(), load](bool filled) {
                                 if (auto self = weak.lock()) self->answer(load, filled);
                             });
}

void InterstitialAd::answer(std::uint64_t load, bool filled) {
    {
        std::lock_guard lock(mutex_);
        if (load != load_ || state_ != AdState::Loading) return;
        state_ = filled ? AdState::Loaded : AdState::Failed;
    }
    auto self = shared_from_this();
    if (filled) {
        client_.stage_.trace("admob interstitial loaded");
        client_.deliver([self] { self->loaded.raise(*self, {}); });
        return;
    }
    AdFailedToLoadEventArgs args{client_.failureMessage()};
    client_.stage_.trace("admob interstitial failed to load: " + args.message);
    client_.deliver([self, args] { self->failedToLoad.raise(*self, args); });
}

void InterstitialAd::show() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != AdState::Loaded) return;
        state_ = AdState::Showing;
    }
    auto self = shared_from_this();
    AdmobClient& client = client_;
    AdOverlay* overlay = client.stage_.present(
        {"admob interstitial", "AdMob interstitial", 0, false},
        [self, &client] {
            client.stage_.trace("admob interstitial left application");
            client.deliver([self] { self->leavingApplication.raise(*self, {}); });
        },
        [self, &client](const AdOverlay&) {
            {
                std::lock_guard lock(self->mutex_);
                self->state_ = AdState::Shown;
            }
            client.stage_.trace("admob interstitial closed");
            client.deliver([self] { self->closed.raise(*self, {}); });
        });
    if (!overlay) {
        std::lock_guard lock(mutex_);
        if (state_ == AdState::Showing) state_ = AdState::Loaded;
        return;
    }
    client.stage_.trace("admob interstitial opening");
    client.deliver([self] { self->opening.raise(*self, {}); });
}

// ---- rewarded video ------------------------------------------------------------------------

std::string RewardedVideoAd::adUnitId() const {
    std::lock_guard lock(mutex_);
    return adUnitId_;
}

AdState RewardedVideoAd::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void RewardedVideoAd::loadAd(const AdRequest&, std::string adUnitId) {
    std::uint64_t load;
    {
        std::lock_guard lock(mutex_);
        if (state_ == AdState::Showing) return; // the showing video is not swapped under it
        adUnitId_ = adUnitId;
        state_ = AdState::Loading;
        load = ++load_;
    }
    client_.network_.request(AdNetwork::Admob, "admob rewarded video load " + adUnitId,
                             [weak = weak_from_this(), load](bool filled) {
                                 if (auto self = weak.lock()) self->answer(load, filled);
                             });
}

void RewardedVideoAd::answer(std::uint64_t load, bool filled) {
    {
        std::lock_guard lock(mutex_);
        if (load != load_ || state_ != AdState::Loading) return;
        state_ = filled ? AdState::Loaded : AdState::Failed;
    }
    auto self = shared_from_this();
    if (filled) {
        client_.stage_.trace("admob rewarded video loaded");
        client_.deliver([self] { self->loaded.raise(*self, {}); });
        return;
    }
    AdFailedToLoadEventArgs args{client_.failureMessage()};
    client_.stage_.trace("admob rewarded video failed to load: " + args.message);
    client_.deliver([self, args] { self->failedToLoad.raise(*self, args); });
}

void RewardedVideoAd::show() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != AdState::Loaded) return;
        state_ = AdState::Showing;
    }
    auto self = shared_from_this();
    AdmobClient& client = client_;
    AdOverlay* overlay = client.stage_.present(
        {"admob rewarded video", "AdMob rewarded video", 0, false},
        [self, &client] {
            client.stage_.trace("admob rewarded video left application");
            client.deliver([self] { self->leavingApplication.raise(*self, {}); });
        },
        [self, &client](const AdOverlay&) {
            {
                std::lock_guard lock(self->mutex_);
                self->state_ = AdState::Shown;
            }
            Reward reward = client.reward();
            client.stage_.trace("admob rewarded video rewarded " + reward.type);
            client.deliver([self, reward] { self->rewarded.raise(*self, reward); });
            client.stage_.trace("admob rewarded video closed");
            client.deliver([self] { self->closed.raise(*self, {}); });
        });
    if (!overlay) {
        std::lock_guard lock(mutex_);
        if (state_ == AdState::Showing) state_ = AdState::Loaded;
        return;
    }
    client.stage_.trace("admob rewarded video opening");
    client.deliver([self] { self->opening.raise(*self, {}); });
    client.stage_.trace("admob rewarded video started");
    client.deliver([self] { self->started.raise(*self, {}); });
}

// ---- client --------------------------------------------------------------------------------

AdmobClient::AdmobClient(SimulatedNetwork& network, AdStage& stage)
    : network_(network), stage_(stage), rewarded_(std::make_shared<RewardedVideoAd>(*this)),
      callbacks_(std::make_unique<CallbackThread>()) {}

AdmobClient::~AdmobClient() {
    callbacks_.reset(); // no callback runs once the rest of the client starts to go
}

std::shared_ptr<BannerView> AdmobClient::createBanner(std::string adUnitId, AdSize size,
                                                      AdPosition position) {
    return std::make_shared<BannerView>(*this, std::move(adUnitId), size, position);
}

std::shared_ptr<InterstitialAd> AdmobClient::createInterstitial(std::string adUnitId) {
    return std::make_shared<InterstitialAd>(*this, std::move(adUnitId));
}

void AdmobClient::reportCallbackFailures() {
    for (const std::string& f : callbacks_->takeFailures())
        stage_.world().log().error("AdMob callback failed: " + f);
}

} // namespace eng::ads
