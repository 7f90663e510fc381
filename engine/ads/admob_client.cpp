/*
 * Takes ads from load to close: a load takes a new number and sets Loading, the network's answer
 * turns that into Loaded or Failed, and show takes a full-screen ad on through Showing to Shown.
 * Each state change is made under the ad's mutex, which is released before the stage, the network
 * or the callback thread is called. Full-screen ads report through notify, which traces and then
 * posts the event; banners have no events and just draw and trace.
 */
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
        // Marks this load as the newest: after two quick calls load_ is 2, and an answer that
        // still carries 1 is dropped.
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
    // A reload keeps the strip already on screen; another is drawn if its object is gone from the
    // world.
    if (!stage.world().get(drawing_)) {
        // A smart size holds the markers -1 and -2, which must not be used as pixels: on a screen
        // 720 high it becomes {0, 50}.
        Vec2 pixels = size_.isSmart()
                          ? Vec2{0, stage.smartBannerHeight()}
                          : Vec2{static_cast<float>(size_.width), static_cast<float>(size_.height)};
        drawing_ = stage.showBanner(weak_from_this(), position_, pixels, "AdMob banner");
    }
    stage.trace(std::string("admob banner loaded ") + placeName(position_));
}

// ---- interstitial and rewarded video ------------------------------------------------------

template <class Ad> AdState FullScreenAd<Ad>::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

template <class Ad>
template <class Accept>
void FullScreenAd<Ad>::startLoad(const std::string& adUnitId, Accept accept) {
    std::uint64_t load;
    {
        std::lock_guard lock(mutex_);
        // Runs under mutex_, so its check and its writes are one step with the move to Loading; it
        // must not lock mutex_ itself. A refusal leaves state and load number as they were.
        if (!accept()) return;
        state_ = AdState::Loading;
        load = ++load_;
    }
    client_.network_.request(AdNetwork::Admob, label_ + " load " + adUnitId,
                             [weak = this->weak_from_this(), load](bool filled) {
                                 if (auto self = weak.lock()) self->answer(load, filled);
                             });
}

// Call it without holding mutex_: the post may run the handler on this thread or wait for it, and
// a handler that asks for state() would then deadlock.
template <class Ad>
void FullScreenAd<Ad>::notify(const std::string& what, std::function<void()> raise) {
    client_.stage_.trace(label_ + " " + what);
    client_.deliver(std::move(raise));
}

template <class Ad> void FullScreenAd<Ad>::traceOnly(const std::string& what) {
    client_.stage_.trace(label_ + " " + what);
}

template <class Ad> void FullScreenAd<Ad>::answer(std::uint64_t load, bool filled) {
    {
        std::lock_guard lock(mutex_);
        if (load != load_ || state_ != AdState::Loading) return;
        state_ = filled ? AdState::Loaded : AdState::Failed;
    }
    // Held by the posted events, so the ad lives until its handlers have run, even if the game
    // lets go of it meanwhile.
    std::shared_ptr<Ad> self = this->shared_from_this();
    if (filled) {
        notify("loaded", [self] { self->loaded.raise(*self, {}); });
        return;
    }
    // A copy made on this thread, as the client's message may be changed before the handler runs.
    AdFailedToLoadEventArgs args{client_.failureMessage()};
    notify("failed to load: " + args.message,
           [self, args] { self->failedToLoad.raise(*self, args); });
}

template <class Ad> void FullScreenAd<Ad>::show() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != AdState::Loaded) return;
        state_ = AdState::Showing;
    }
    std::shared_ptr<Ad> self = this->shared_from_this();
    // Both callbacks own the ad, so it stays alive while the overlay holds them. The cast picks
    // the concrete ad's videoSeconds without a virtual call; an interstitial gets the base's 0.
    AdOverlay* overlay = client_.stage_.present(
        {label_, caption_, static_cast<const Ad*>(this)->videoSeconds(), false},
        [self] {
            self->notify("left application", [self] { self->leavingApplication.raise(*self, {}); });
        },
        [self](const AdOverlay& shown) {
            {
                std::lock_guard lock(self->mutex_);
                // Set before the events go out, so a closed handler that loads the rewarded video
                // again is not refused as still showing.
                self->state_ = AdState::Shown;
            }
            // Comes before the closed event, so a reward is queued ahead of it and handlers get
            // rewarded, then closed.
            self->beforeClosed(self, shown);
            self->notify("closed", [self] { self->closed.raise(*self, {}); });
        });
    if (!overlay) {
        std::lock_guard lock(mutex_);
        // Another ad was up, so this one stays ready for a later show. A load begun on another
        // thread since may have set Loading, which must not be overwritten.
        if (state_ == AdState::Showing) state_ = AdState::Loaded;
        return;
    }
    notify("opening", [self] { self->opening.raise(*self, {}); });
    self->afterOpening(self);
}

// The template bodies are in this file and the header declares both instances extern, so a further
// ad type needs a line in each place.
template class FullScreenAd<InterstitialAd>;
template class FullScreenAd<RewardedVideoAd>;

// ---- interstitial --------------------------------------------------------------------------

InterstitialAd::InterstitialAd(AdmobClient& client, std::string adUnitId)
    : FullScreenAd(client, "admob interstitial", "AdMob interstitial"),
      adUnitId_(std::move(adUnitId)) {}

void InterstitialAd::loadAd(const AdRequest&) {
    startLoad(adUnitId_, [] { return true; });
}

// ---- rewarded video ------------------------------------------------------------------------

std::string RewardedVideoAd::adUnitId() const {
    std::lock_guard lock(mutex_);
    return adUnitId_;
}

void RewardedVideoAd::loadAd(const AdRequest&, std::string adUnitId) {
    // The lambda runs before startLoad returns, so capturing by reference is fine. A refused load
    // also keeps the old ad unit id.
    startLoad(adUnitId, [&] {
        if (state_ == AdState::Showing) return false; // the showing video is not swapped under it
        adUnitId_ = adUnitId;
        return true;
    });
}

void RewardedVideoAd::afterOpening(const std::shared_ptr<RewardedVideoAd>& self) {
    notify("started", [self] { self->started.raise(*self, {}); });
}

double RewardedVideoAd::videoSeconds() const {
    return client_.videoSeconds();
}

void RewardedVideoAd::beforeClosed(const std::shared_ptr<RewardedVideoAd>& self,
                                   const AdOverlay& shown) {
    // A video of 5 seconds closed after 3 stops here with a trace and no event; closed still
    // follows from show.
    if (!shown.watchedToEnd()) {
        traceOnly("not watched to its end: no reward");
        return;
    }
    Reward reward = client_.reward();
    notify("rewarded " + reward.type, [self, reward] { self->rewarded.raise(*self, reward); });
}

// ---- client --------------------------------------------------------------------------------

AdmobClient::AdmobClient(SimulatedNetwork& network, AdStage& stage)
    : network_(network), stage_(stage), rewarded_(std::make_shared<RewardedVideoAd>(*this)),
      callbacks_(std::make_unique<CallbackThread>()) {}

AdmobClient::~AdmobClient() {
    callbacks_.reset(); // no callback runs once the rest of the client starts to go
}

// Shared ownership is required: without it weak_from_this is empty and the load's answer would be
// lost. The ad keeps a plain reference to the client, so the client must outlive it.
std::shared_ptr<BannerView> AdmobClient::createBanner(std::string adUnitId, AdSize size,
                                                      AdPosition position) {
    return std::make_shared<BannerView>(*this, std::move(adUnitId), size, position);
}

std::shared_ptr<InterstitialAd> AdmobClient::createInterstitial(std::string adUnitId) {
    return std::make_shared<InterstitialAd>(*this, std::move(adUnitId));
}

// Taking the failures empties the list, so each is logged once.
void AdmobClient::reportCallbackFailures() {
    for (const std::string& f : callbacks_->takeFailures())
        stage_.world().log().error("AdMob callback failed: " + f);
}

} // namespace eng::ads
