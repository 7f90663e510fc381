/*
 * Starts up to three ad networks as the component's fields ask, requests their ads ahead of need,
 * and shows the first network that is ready in an order the caller picks. The AdMob ads and ids
 * sit in a ClassWide state kept per world and guarded by its mutex, because AdMob's handlers run
 * on a thread of their own. Those handlers queue their log lines in that state, and update()
 * empties the queue on the main thread. Chartboost's handlers are members, attached while the
 * component is enabled. Results from Tovana find their way back through the object's id.
 */
#include "game/ads/ads_manager.hpp"

#include "engine/ads/ad_clients.hpp"
#include "engine/core/world_state.hpp"
#include "engine/platform/link_kinds.hpp"
#include "engine/platform/services.hpp"
#include "engine/text/messages.hpp"
#include "game/ads/number_text.hpp"

namespace game {

namespace ads = eng::ads;

namespace {

using ClassWide = AdsManager::ClassWide;

// Every request the manager builds is empty.
ads::AdRequest emptyRequest() {
    return ads::AdRequest::Builder().build();
}

// A class-wide handler bound to the world's class-wide fields; it does nothing once they are
// gone with their world.
template <class Sender, class Args>
auto bound(std::weak_ptr<ClassWide> shared,
           void (*handler)(ClassWide&, const Sender&, const Args&)) {
    // The handler holds a weak pointer because the fields own the interstitial and the
    // interstitial holds its handlers; a strong one would close that circle and neither would be
    // freed. lock() then keeps the fields alive for the length of one call, even if the world lets
    // go of them meanwhile.
    return [shared = std::move(shared), handler](const Sender& sender, const Args& args) {
        if (auto s = shared.lock()) handler(*s, sender, args);
    };
}

void admobLine(ClassWide& shared, const std::string& text) {
    // This may run on the AdMob thread, so the line goes into the shared queue and not straight to
    // the world's log.
    shared.log.write(eng::LogLevel::Info, AdsManager::ADMOB_AD_TAG + text);
}

} // namespace

// The AdMob client is looked up once, when the state is made, so a handler that holds just these
// fields can request the next ad without a World.
AdsManager::ClassWide::ClassWide(eng::World& world) : admob(ads::adClients(world).admob()) {}

// privacyPolicyPage is declared as a message and not as a plain field: PrivacyPolicy() looks its
// text up through eng::message() before use.
void AdsManager::describe(eng::Fields<AdsManager>& f) {
    f.field("companyName", &AdsManager::companyName)
        .field("productName", &AdsManager::productName)
        .field("bundleIdentifier", &AdsManager::bundleIdentifier)
        .field("version", &AdsManager::version)
        .field("bundleVersionCode", &AdsManager::bundleVersionCode)
        .field("enableCharboost", &AdsManager::enableCharboost)
        .field("enableAdmob", &AdsManager::enableAdmob)
        .field("enableTovanaAds", &AdsManager::enableTovanaAds)
        .field("chartboostAppId", &AdsManager::chartboostAppId)
        .field("chartboostAppSignature", &AdsManager::chartboostAppSignature)
        .field("setupAdmobBanner", &AdsManager::setupAdmobBanner)
        .field("setupAdmobInterstitial", &AdsManager::setupAdmobInterstitial)
        .field("setupAdmobRewardedVideo", &AdsManager::setupAdmobRewardedVideo)
        .enumeration("bannerPosition", &AdsManager::bannerPosition, {{"Top", 0}, {"Bottom", 1}})
        .field("admobBannerID", &AdsManager::admobBannerID)
        .field("admobInterstitialID", &AdsManager::admobInterstitialID)
        .field("admobRewardedVideoID", &AdsManager::admobRewardedVideoID)
        .field("tovanaAdId", &AdsManager::tovanaAdId)
        .field("testMode", &AdsManager::testMode)
        .field("moreAppsUrl", &AdsManager::moreAppsUrl)
        .field("rateUsUrl", &AdsManager::rateUsUrl)
        .field("privacyPolicyUrl", &AdsManager::privacyPolicyUrl)
        .message("privacyPolicyPage", &AdsManager::privacyPolicyPage);
}

const eng::MethodTable& AdsManager::methodTable() {
    static const eng::MethodTable table = eng::MethodTable()
                                              .add("RateUs", &AdsManager::RateUs)
                                              .add("MoreApps", &AdsManager::MoreApps)
                                              .add("PrivacyPolicy", &AdsManager::PrivacyPolicy);
    return table;
}

AdsManager& AdsManager::instance(eng::World& world) {
    // Relies on the registration that awake() makes, so it belongs after the manager has woken.
    return eng::registeredInstance<AdsManager>(world);
}

std::shared_ptr<ClassWide> AdsManager::classWide(eng::World& world) {
    // The fields belong to the world and not to one component, so static code and AdMob handlers
    // reach them without a manager.
    return eng::worldState<ClassWide>(world);
}

// ---- lifecycle -----------------------------------------------------------------------------

void AdsManager::awake() {
    eng::registerOrRemoveDuplicate(*this);
}

void AdsManager::onEnable() {
    // The index of each token is a contract with onDisable(), which detaches t[0] to t[4] from the
    // same five events in the same order. The lambdas capture this, so they must be detached
    // before the manager goes away. A new handler needs its own slot here and a matching detach
    // there.
    ads::ChartboostClient& chartboost = ads::adClients(world()).chartboost();
    using Location = const ads::ChartboostLocation&;
    auto& t = chartboostHandlers_.tokens;
    t[0] = chartboost.didFailToLoadInterstitial.attach(
        [this](Location l, ads::ChartboostImpressionError e) { didFailToLoadInterstitial(l, e); });
    t[1] = chartboost.didCloseInterstitial.attach([this](Location l) { didCloseInterstitial(l); });
    t[2] = chartboost.didClickInterstitial.attach([this](Location l) { didClickInterstitial(l); });
    t[3] = chartboost.didCacheInterstitial.attach([this](Location l) { didCacheInterstitial(l); });
    // Unlike the other four, this handler hands a value back to the client, so the lambda has to
    // return it.
    t[4] = chartboost.shouldDisplayInterstitial.attach(
        [this](Location l) { return shouldDisplayInterstitial(l); });
    chartboostHandlers_.attached = true;
}

void AdsManager::onDisable() {
    // Without this test, a disable with no enable before it would detach tokens that were never
    // handed out.
    if (!chartboostHandlers_.attached) return;
    ads::ChartboostClient& chartboost = ads::adClients(world()).chartboost();
    auto& t = chartboostHandlers_.tokens;
    chartboost.didFailToLoadInterstitial.detach(t[0]);
    chartboost.didCloseInterstitial.detach(t[1]);
    chartboost.didClickInterstitial.detach(t[2]);
    chartboost.didCacheInterstitial.detach(t[3]);
    chartboost.shouldDisplayInterstitial.detach(t[4]);
    chartboostHandlers_.attached = false;
}

void AdsManager::start() {
    // Each network is switched on by its own flag, and none waits for another, so their order here
    // decides nothing about which ad is shown; the Show_ methods choose that.
    if (enableCharboost) InitializeCharboost();
    if (enableAdmob) InitializeAdmob();
    if (enableTovanaAds) InitiliazeTovanaAds();
}

// The AdMob handlers' lines reach the log here, on the main thread, one frame at the latest
// after their event.
void AdsManager::update() {
    classWide(world())->log.drainInto(world().log());
}

// ---- starting the networks -----------------------------------------------------------------

void AdsManager::InitializeCharboost() {
    ads::ChartboostClient& chartboost = ads::adClients(world()).chartboost();
    chartboost.start(chartboostAppId, chartboostAppSignature);
    // The client is started before it is asked to cache. This fetches the first interstitial
    // early, and didCloseInterstitial() fetches each later one for the default location.
    chartboost.cacheInterstitial(ads::ChartboostLocation::Default());
}

void AdsManager::InitializeAdmob() {
    // The three ad kinds are set up separately. Each block stores its id in the shared fields
    // under the mutex, and leaves the inner braces before the request, because the request
    // functions lock the same mutex and a plain mutex would deadlock if still held.
    std::shared_ptr<ClassWide> shared = classWide(world());
    if (setupAdmobBanner) {
        {
            std::lock_guard lock(shared->mutex);
            shared->bannerID = admobBannerID;
            shared->bannerAdPosition = ads::AdPosition::Top;
            if (bannerPosition == AdmobBannerPostion::Bottom)
                shared->bannerAdPosition = ads::AdPosition::Bottom;
        }
        RequestBanner(world());
    }
    if (setupAdmobInterstitial) {
        {
            std::lock_guard lock(shared->mutex);
            // Kept for HandleInterstitialClosed(), which has no manager at hand to read the id
            // from when it requests the next ad.
            shared->interstitialID = admobInterstitialID;
        }
        RequestInterstitial(*shared, admobInterstitialID);
    }
    if (setupAdmobRewardedVideo) {
        {
            std::lock_guard lock(shared->mutex);
            // Kept for RewardedVideoAdClosed(), which loads the next video with it.
            shared->rewardedVideoID = admobRewardedVideoID;
        }
        RequestRewardedVideo(*shared, admobRewardedVideoID);
    }
}

void AdsManager::InitiliazeTovanaAds() {
    gameID = tovanaAdId;
    ads::adClients(world()).tovana().initialize(tovanaAdId, testMode);
}

// ---- AdMob requests ------------------------------------------------------------------------

void AdsManager::RequestBanner(eng::World& world) {
    // The switch is read from the registered manager, while the id and position come from the
    // shared fields, so InitializeAdmob() has to fill those first.
    if (!instance(world).setupAdmobBanner) return;
    std::shared_ptr<ClassWide> shared = classWide(world);
    std::string id;
    ads::AdPosition position;
    {
        // The id and position are copied out under one lock, so they belong together, and the
        // client is then called with the mutex free.
        std::lock_guard lock(shared->mutex);
        id = shared->bannerID;
        position = shared->bannerAdPosition;
    }
    auto banner = shared->admob.createBanner(id, ads::AdSize::smartBanner(), position);
    {
        std::lock_guard lock(shared->mutex);
        shared->bannerView = banner;
    }
    banner->loadAd(emptyRequest());
}

// Makes a new ad object for each request, unlike the rewarded video, which is one object loaded
// again and again. The new ad is shared before it has loaded; readyInterstitial() tests
// isLoaded(), so until then it counts as not ready.
void AdsManager::RequestInterstitial(ClassWide& shared, const std::string& adUnitId) {
    auto ad = shared.admob.createInterstitial(adUnitId);
    {
        std::lock_guard lock(shared.mutex);
        shared.interstitial = ad;
    }
    ads::AdRequest request = emptyRequest();
    // Needs fields that a shared_ptr owns, as those from classWide() are. For others
    // weak_from_this() gives an empty pointer, and every handler bound to it would do nothing.
    std::weak_ptr<ClassWide> self = shared.weak_from_this();
    // All handlers are attached before loadAd(), so that a load which ends at once still finds
    // them.
    ad->loaded.attach(bound(self, &HandleInterstitialLoaded));
    ad->failedToLoad.attach(bound(self, &HandleInterstitialFailedToLoad));
    ad->opening.attach(bound(self, &HandleInterstitialOpened));
    ad->closed.attach(bound(self, &HandleInterstitialClosed));
    ad->leavingApplication.attach(bound(self, &HandleInterstitialLeftApplication));
    ad->loadAd(request);
}

// The client hands out a reference to its rewarded video, so the handlers attached here stay on it
// through later loads. That is why RewardedVideoAdClosed() calls loadAd() itself and does not come
// back here: a second pass would attach all seven again, and one event would then be logged twice.
void AdsManager::RequestRewardedVideo(ClassWide& shared, const std::string& key) {
    ads::AdRequest request = emptyRequest();
    ads::RewardedVideoAd& video = shared.admob.rewardedVideo();
    {
        std::lock_guard lock(shared.mutex);
        // A plain pointer to the client's own object; nothing here deletes it.
        shared.rewardedVideoAd = &video;
    }
    std::weak_ptr<ClassWide> self = shared.weak_from_this();
    video.loaded.attach(bound(self, &RewardedVideoAdLoaded));
    video.failedToLoad.attach(bound(self, &RewardedVideoAdFailedToLoad));
    video.opening.attach(bound(self, &RewardedVideoAdOpening));
    video.closed.attach(bound(self, &RewardedVideoAdClosed));
    video.leavingApplication.attach(bound(self, &RewardedVideoAdLeavingApplication));
    video.started.attach(bound(self, &RewardedVideoAdStarted));
    video.rewarded.attach(bound(self, &RewardedVideoAdRewarded));
    video.loadAd(request, key);
}

// ---- AdMob handlers (AdMob thread) ---------------------------------------------------------

void AdsManager::HandleInterstitialLoaded(ClassWide& s, const Interstitial&, const NoArgs&) {
    admobLine(s, "InterstitialLoaded event received.");
}

void AdsManager::HandleInterstitialFailedToLoad(ClassWide& s, const Interstitial&,
                                                const Failure& args) {
    // A failed load is logged and not tried again from here.
    admobLine(s, "InterstitialFailedToLoad event received with message: " + args.message);
}

void AdsManager::HandleInterstitialOpened(ClassWide& s, const Interstitial&, const NoArgs&) {
    admobLine(s, "InterstitialOpened event received");
}

void AdsManager::HandleInterstitialClosed(ClassWide& s, const Interstitial&, const NoArgs&) {
    admobLine(s, "InterstitialClosed event received");
    // Closing one interstitial starts the request for the next, so the cycle is request, show,
    // close, request. The id is copied under the lock and the lock released first, because
    // RequestInterstitial() takes the same mutex.
    std::string id;
    {
        std::lock_guard lock(s.mutex);
        id = s.interstitialID;
    }
    RequestInterstitial(s, id);
}

void AdsManager::HandleInterstitialLeftApplication(ClassWide& s, const Interstitial&,
                                                   const NoArgs&) {
    admobLine(s, "InterstitialLeftApplication event received");
}

void AdsManager::RewardedVideoAdLoaded(ClassWide& s, const Rewarded&, const NoArgs&) {
    admobLine(s, "RewardedVideoAdLoaded event received.");
}

void AdsManager::RewardedVideoAdFailedToLoad(ClassWide& s, const Rewarded&, const Failure& args) {
    admobLine(s, "Rewarded Video Failed to load: " + args.message);
}

void AdsManager::RewardedVideoAdOpening(ClassWide& s, const Rewarded&, const NoArgs&) {
    admobLine(s, "RewardedVideoAdOpening event received.");
}

void AdsManager::RewardedVideoAdStarted(ClassWide& s, const Rewarded&, const NoArgs&) {
    admobLine(s, "RewardedVideoAdStarted event received.");
}

void AdsManager::RewardedVideoAdClosed(ClassWide& s, const Rewarded&, const NoArgs&) {
    admobLine(s, "RewardedVideoAdClosed event received.");
    ads::RewardedVideoAd* video;
    std::string id;
    {
        // The video and its id are read under one lock so that they match, and the load below runs
        // with the mutex free, since events it raises may end in handlers that lock it.
        std::lock_guard lock(s.mutex);
        video = s.rewardedVideoAd;
        id = s.rewardedVideoID;
    }
    ads::AdRequest request = emptyRequest();
    if (video) video->loadAd(request, id);
}

void AdsManager::RewardedVideoAdLeavingApplication(ClassWide& s, const Rewarded&, const NoArgs&) {
    admobLine(s, "RewardedVideoAdLeavingApplication event received.");
}

// The game grants nothing: the reward is only logged.
void AdsManager::RewardedVideoAdRewarded(ClassWide& s, const Rewarded&, const ads::Reward& reward) {
    admobLine(s, "RewardedVideoAdStarted event received with reward : " +
                     defaultNumberText(reward.amount));
}

// ---- Chartboost handlers -------------------------------------------------------------------

void AdsManager::didFailToLoadInterstitial(const ads::ChartboostLocation&,
                                           ads::ChartboostImpressionError error) {
    // The Chartboost handlers write straight to the world's log, where the AdMob ones go through
    // the shared queue. The failure is logged and no new load is asked for.
    world().log().info(std::string(CHARBOOST_AD_TAG) + "Failed To Load to Charboost Interstail " +
                       ads::impressionErrorName(error));
}

void AdsManager::didCloseInterstitial(const ads::ChartboostLocation& location) {
    world().log().info(std::string(CHARBOOST_AD_TAG) + "in didCloseInterstitial");
    // Other locations are left alone, because the default one is the only location this class
    // caches, tests and shows.
    if (location == ads::ChartboostLocation::Default())
        ads::adClients(world()).chartboost().cacheInterstitial(ads::ChartboostLocation::Default());
}

void AdsManager::didClickInterstitial(const ads::ChartboostLocation&) {
    world().log().info(std::string(CHARBOOST_AD_TAG) + "Charboost Interstail Clicked");
}

void AdsManager::didCacheInterstitial(const ads::ChartboostLocation& location) {
    world().log().info(std::string(CHARBOOST_AD_TAG) + "Charboost Interstail Cached" +
                       location.name);
}

bool AdsManager::shouldDisplayInterstitial(const ads::ChartboostLocation&) {
    world().log().info(std::string(CHARBOOST_AD_TAG) + "Charboost Interstail should display");
    // Every location gets the same yes; to hold an interstitial back at some moment, this is the
    // answer to change.
    return true;
}

// ---- Tovana results ------------------------------------------------------------------------

void AdsManager::HandleShowVideoResult(ads::ShowResult result) {
    eng::Log& log = world().log();
    // The log level follows the result: info for finished, warning for skipped, error for failed.
    // There is no default case, so a value outside these three logs nothing.
    switch (result) {
    case ads::ShowResult::Finished:
        log.info(std::string(AD_TAG) + "Video completed!");
        break;
    case ads::ShowResult::Skipped:
        log.warning(std::string(AD_TAG) + "Video was skipped");
        break;
    case ads::ShowResult::Failed:
        log.error(std::string(AD_TAG) + "Video failed to show");
        break;
    }
}

void AdsManager::HandleShowRewardedVideoResult(ads::ShowResult result) {
    // Logs the outcome and changes no game state; a finished video grants nothing here.
    eng::Log& log = world().log();
    switch (result) {
    case ads::ShowResult::Finished:
        log.info(std::string(AD_TAG) + "Rewarded Video completed - Offer a reward to the player");
        break;
    case ads::ShowResult::Skipped:
        log.warning(std::string(AD_TAG) + "Rewarded Video was skipped - Do NOT reward the player");
        break;
    case ads::ShowResult::Failed:
        log.error(std::string(AD_TAG) + "Rewarded Video failed to show");
        break;
    }
}

// Wraps a member function as the callback for a Tovana show. The result arrives later, when the
// manager may be gone, so the callback keeps the object's id and not this. If the object or its
// AdsManager can no longer be found, the result is dropped. The world is held as a plain pointer
// and has to outlive the callback.
ads::ShowOptions AdsManager::resultTo(void (AdsManager::*handler)(ads::ShowResult)) {
    eng::World* w = &world();
    eng::ObjectId self = object().id();
    return {[w, self, handler](ads::ShowResult result) {
        if (eng::Object* o = w->get(self))
            if (AdsManager* m = o->get<AdsManager>()) (m->*handler)(result);
    }};
}

// ---- showing -------------------------------------------------------------------------------

std::shared_ptr<ads::InterstitialAd> AdsManager::readyInterstitial() {
    // Hands out a shared pointer copied under the lock. HandleInterstitialClosed() may replace the
    // shared ad from the AdMob thread at any moment, and the copy keeps this one alive while the
    // caller tests and shows it. Null means that no ad was requested or that it has not loaded
    // yet.
    std::shared_ptr<ClassWide> shared = classWide(world());
    std::shared_ptr<ads::InterstitialAd> ad;
    {
        std::lock_guard lock(shared->mutex);
        ad = shared->interstitial;
    }
    return ad && ad->isLoaded() ? ad : nullptr;
}

ads::RewardedVideoAd* AdsManager::readyRewardedVideo() {
    // The same pattern as readyInterstitial(), but with a plain pointer, as the video belongs to
    // the client. Null covers both a video never requested and one still loading.
    std::shared_ptr<ClassWide> shared = classWide(world());
    ads::RewardedVideoAd* video;
    {
        std::lock_guard lock(shared->mutex);
        video = shared->rewardedVideoAd;
    }
    return video && video->isLoaded() ? video : nullptr;
}

bool AdsManager::ready(Network network) {
    // Asks without showing or loading anything, so showFirstReady() can go down its list at no
    // cost to the networks it passes over.
    switch (network) {
    case Network::Admob:
        return readyInterstitial() != nullptr;
    case Network::Chartboost:
        return ads::adClients(world()).chartboost().hasInterstitial(
            ads::ChartboostLocation::Default());
    case Network::Tovana:
        return ads::adClients(world()).tovana().isReady();
    }
    // Reached just for a value outside the three networks, which then counts as not ready.
    return false;
}

void AdsManager::show(Network network) {
    switch (network) {
    case Network::Admob:
        ShowAdmobInterstitial();
        break;
    case Network::Chartboost:
        showCharboostInterstitial();
        break;
    case Network::Tovana:
        ShowTovanaVideoAd();
        break;
    }
}

void AdsManager::showFirstReady(const std::array<Network, 3>& order) {
    // Shows at most one ad. For the order Chartboost, Tovana, Admob with Chartboost empty and
    // Tovana ready, Tovana is shown and Admob is not even asked. When none is ready the call ends
    // without showing anything.
    for (Network n : order)
        if (ready(n)) {
            show(n);
            return;
        }
}

void AdsManager::ShowAdmobInterstitial() {
    // Tests again although ready() may just have said yes: the method can be called on its own,
    // and the AdMob thread can swap the ad between the two calls.
    if (auto ad = readyInterstitial()) ad->show();
}

void AdsManager::showCharboostInterstitial() {
    ads::ChartboostClient& chartboost = ads::adClients(world()).chartboost();
    // Does nothing when no interstitial is cached for the default location.
    if (chartboost.hasInterstitial(ads::ChartboostLocation::Default()))
        chartboost.showInterstitial(ads::ChartboostLocation::Default());
}

void AdsManager::ShowTovanaVideoAd() {
    ads::adClients(world()).tovana().show(resultTo(&AdsManager::HandleShowVideoResult));
}

void AdsManager::ShowTovanaRewardedVideoAd() {
    // Tovana goes first and AdMob's video is the fallback. The result handler is passed to Tovana
    // alone; an AdMob video reports through the handlers attached in RequestRewardedVideo(). With
    // neither ready, nothing happens.
    ads::ShowOptions options = resultTo(&AdsManager::HandleShowRewardedVideoResult);
    ads::TovanaClient& tovana = ads::adClients(world()).tovana();
    if (tovana.isReady())
        tovana.show(AD_REWARDED_VIDEO_PLACEMENT_TAG, options);
    else if (ads::RewardedVideoAd* video = readyRewardedVideo())
        video->show();
}

void AdsManager::ShowAdmobRewardedVideo() {
    // The mirror of ShowTovanaRewardedVideoAd(), with AdMob first. The two cannot call each other
    // in a loop, because that method shows the AdMob video directly and does not call back here.
    if (ads::RewardedVideoAd* video = readyRewardedVideo())
        video->show();
    else if (ads::adClients(world()).tovana().isReady())
        ShowTovanaRewardedVideoAd();
}

void AdsManager::Show_Charboost_TovanaAd_Admob() {
    // In this method and the three after it the array alone sets the order, so a change to it
    // should be matched in the name. Chartboost leads two of the four and AdMob the other two.
    showFirstReady({Network::Chartboost, Network::Tovana, Network::Admob});
}

void AdsManager::Show_Admob_Charboost_Tovana() {
    showFirstReady({Network::Admob, Network::Chartboost, Network::Tovana});
}

void AdsManager::Show_Charboost_Admob_Tovana() {
    showFirstReady({Network::Chartboost, Network::Admob, Network::Tovana});
}

void AdsManager::Show_Admob_TovanaAd_Charboost() {
    showFirstReady({Network::Admob, Network::Tovana, Network::Chartboost});
}

// ---- links ---------------------------------------------------------------------------------

void AdsManager::RateUs() {
    world().links().open(rateUsUrl);
}

void AdsManager::MoreApps() {
    world().links().open(moreAppsUrl);
}

void AdsManager::PrivacyPolicy() {
    // The web address is the starting choice and is replaced just when the message text passes
    // isOwnPage(). An empty privacyPolicyPage therefore opens the address without a word, while a
    // page that fails the test opens the same address and leaves a warning.
    std::string link = privacyPolicyUrl;
    if (!privacyPolicyPage.empty()) {
        const std::string_view page = eng::message(world(), privacyPolicyPage);
        if (eng::isOwnPage(page))
            link = page;
        else
            world().services().log->warning("the privacy page \"" + std::string(page) +
                                            "\" is not one of the game's own pages; opening " +
                                            privacyPolicyUrl);
    }
    world().links().open(link);
}

} // namespace game
