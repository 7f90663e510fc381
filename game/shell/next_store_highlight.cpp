/*
 * Keeps this object on the newest open store and plays out the moment after a finished store: a
 * cheer, a bounce and perhaps an interstitial. start takes the pending moment and notes its time;
 * update then drives it from the world's clock until lightUpSeconds have passed.
 */
#include "game/shell/next_store_highlight.hpp"

#include "engine/core/world.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/unlock_moment.hpp"

#include <cmath>
#include <numbers>

namespace game {

void NextStoreHighlight::describe(eng::Fields<NextStoreHighlight>& f) {
    f.field("stores", &NextStoreHighlight::stores)
        .required()
        .field("lightUpSeconds", &NextStoreHighlight::lightUpSeconds)
        .field("bounceSeconds", &NextStoreHighlight::bounceSeconds)
        .field("bounceScale", &NextStoreHighlight::bounceScale);
}

// The last interactable entry wins, so stores must be listed in the order they open: with the
// first three open, the third is returned. Null means none is open.
eng::Object* NextStoreHighlight::newest() const {
    eng::Object* found = nullptr;
    for (eng::ObjectId id : stores) {
        eng::Object* o = world().get(id);
        if (!o) continue;
        if (auto* b = o->get<eng::Button>(); b && b->interactable) found = o;
    }
    return found;
}

void NextStoreHighlight::start() {
    // Places the highlight before its first frame; the moment is taken only afterwards.
    update();
    UnlockMoment moment = takeUnlockMoment(world());
    if (!moment.pending) return;
    momentStart_ = world().time();
    adDue_ = moment.adDue;
    bounce_ = moment.newStore;
    // Without a new store there is no cheer or bounce, but the timer already runs, so an ad that
    // is due still waits lightUpSeconds.
    if (!bounce_) return;
    if (auto* sound = world().findFirst<SoundManager>()) sound->PlayCheerSound();
    world().services().trace->event("selection", "store lights up");
}

void NextStoreHighlight::update() {
    eng::World& w = world();
    if (momentStart_ >= 0) {
        const double t = w.time() - momentStart_;
        // From the second frame on, the selection has shown the new store open (its flag was
        // written before the switch; the selection applies the flags every frame).
        if (bounce_ && t > 0 && !w.get(bounced_))
            if (eng::Object* store = newest()) bounced_ = store->id();
        if (eng::Object* store = w.get(bounced_)) {
            // Half a sine wave: with bounceScale 1.2 the scale is 1 at the start, 1.2 halfway and
            // 1 again at the end. The bounce has to fit within lightUpSeconds, since nothing sets
            // the scale after that.
            const double phase = std::min(1.0, t / bounceSeconds);
            const float s =
                1 + (bounceScale - 1) * static_cast<float>(std::sin(std::numbers::pi * phase));
            store->localScale = {s, s, 1};
            object().localScale = {s, s, 1};
        }
        if (t >= lightUpSeconds) {
            // Ending the moment here means the ad is asked for once, not on each later frame.
            momentStart_ = -1;
            if (adDue_) AdsManager::instance(w).ShowAdmobInterstitial();
        }
    }
    eng::Object* target = newest();
    if (!target) return;
    eng::Vec3 at = target->worldPosition();
    // Only x and y follow the store; the highlight keeps its own depth.
    object().setWorldPosition({at.x, at.y, object().worldPosition().z});
}

} // namespace game
