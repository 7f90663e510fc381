// A tap for every drag at the checkout: a tapped item or card rides, by itself, to where a drag
// would take it and touches it there as a drop would, so a child who cannot drag plays on with
// one finger: a cart item over the scanner while the goods are scanned, a paid item on the desk
// into the bag, the card onto the terminal. A tap with nowhere to go gets the soft "not there".
#include "engine/core/world.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/input_system.hpp"
#include "game/checkout/applicator_listener.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/store/handbag_store.hpp"

#include <algorithm>

namespace game {

void ApplicatorListener::OnTap() {
    if (held_ || riding_) return;
    eng::World& w = world();
    const HandbagStore& store = HandbagStore::instance(w);
    const bool item = store.goodOfCheckoutItem(object().name) != 0;
    eng::ObjectId to;
    if (item && stage_ == Stage::InCart && store.phase() == LevelPhase::Scanning)
        to = store.scanner;
    else if (item && stage_ == Stage::Scanned && store.phase() >= LevelPhase::Bagging)
        to = store.shoppingBag;
    else if (object().id() == store.card && !need(store.keyPad, "keyPad").activeSelf())
        to = store.terminal;
    if (!shownPart(to)) {
        SoundManager::instance(w).PlayNotThereSound();
        return;
    }
    ride(to);
}

void ApplicatorListener::ride(eng::ObjectId target) {
    eng::Object& o = object();
    if (!gliding_) anchorPos = need(layoutRect, "layoutRect").anchoredPosition();
    gliding_ = false;
    o.localScale = {1, 1, 1};
    riding_ = true;
    rideTime_ = 0;
    rideFrom_ = o.worldPosition();
    rideTo_ = target;
}

void ApplicatorListener::rideOn(float dt) {
    eng::Object* target = shownPart(rideTo_);
    if (!target) { // the step changed under it: home it goes
        riding_ = false;
        glideHome();
        return;
    }
    rideTime_ = std::min(kRideSeconds, rideTime_ + dt);
    const float k = eng::ease(eng::EaseType::InOutQuad, rideTime_ / kRideSeconds);
    const eng::Vec3 end = target->worldPosition();
    eng::Object& rect = need(layoutRect, "layoutRect");
    rect.setWorldPosition(rideFrom_ + (end - rideFrom_) * k);
    if (rideTime_ < kRideSeconds) return;
    riding_ = false;
    answered_ = false;
    touch(*target);
    // Whatever it touched, it belongs back home now (the bag keeps what it takes); a touch that
    // did nothing says so.
    if (stage_ == Stage::Bagged) return;
    if (!answered_) SoundManager::instance(world()).PlayNotThereSound();
    glideHome();
}

} // namespace game
