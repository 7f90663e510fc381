/*
 * Lets a finger drag an object at the checkout, a good or the payment card, and reacts when it
 * meets the scanner, the bag or the terminal. Each drag step moves the object to the pointer and
 * sweeps its box along the way just covered; touch() then decides by object and stage what a
 * contact means. A good goes from InCart through Scanning and Scanned to Bagged, with coroutines
 * finishing the timed steps. An object that is let go glides to anchorPos, which moveToDesk()
 * changes from the place in the cart to one on the tray.
 */
#include "game/checkout/applicator_listener.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/saturating.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_shape.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/input_system.hpp"
#include "game/checkout/item_grid.hpp"
#include "game/shell/play_settings.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/store/handbag_store.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace game {

namespace {

constexpr float kSweepStep = 0.25f; // world units between the points a sweep tests

eng::Animator& animatorOf(eng::Object& o) {
    auto* a = o.get<eng::Animator>();
    if (!a) eng::fail(o.name + " has no Animator");
    return *a;
}

// No box for an object that has no shape or is hidden, so sweep() passes over it.
std::optional<eng::Rect> boxOf(const eng::Object& o) {
    const auto* shape = o.get<eng::BoxShape>();
    if (!shape || !o.activeInHierarchy()) return std::nullopt;
    return shape->worldBox();
}

} // namespace

// Fills rows of five from the left, the next row lower. Index 0 gives (-158, 34); index 7 is row
// 1, column 2, and gives (10, -40).
eng::Vec2 ApplicatorListener::traySlot(int index) {
    constexpr int kPerRow = 5;
    constexpr float kColumn = 84, kRow = 74, kBackRow = 34, kShift = 10;
    const int row = index / kPerRow, column = index % kPerRow;
    return {kShift + (static_cast<float>(column) - 2) * kColumn,
            kBackRow - static_cast<float>(row) * kRow};
}

void ApplicatorListener::describe(eng::Fields<ApplicatorListener>& f) {
    f.field("OnEnterCollider", &ApplicatorListener::OnEnterCollider)
        .field("OnExitCollider", &ApplicatorListener::OnExitCollider)
        .field("OnStayingCollider", &ApplicatorListener::OnStayingCollider)
        .field("OnBeginDragEnabled", &ApplicatorListener::OnBeginDragEnabled)
        .field("OnDragEnabled", &ApplicatorListener::OnDragEnabled)
        .field("OnEndDragEnabled", &ApplicatorListener::OnEndDragEnabled)
        .field("particle", &ApplicatorListener::particle)
        .field("obj", &ApplicatorListener::obj);
}

const eng::MethodTable& ApplicatorListener::methodTable() {
    static const eng::MethodTable table =
        eng::MethodTable().add("OnTap", &ApplicatorListener::OnTap);
    return table;
}

void ApplicatorListener::start() {
    eng::Object& o = object();
    layoutRect = o.hasRect() ? o.id() : eng::ObjectId{};
    startPosition = o.localPosition();
    startRotation = o.worldEuler();
    if (o.hasRect()) anchorPos = o.anchoredPosition();
}

// The glide home: an ease-out over a quarter of a second, under whatever parent it has now.
void ApplicatorListener::update() {
    if (riding_) rideOn(world().deltaTime());
    if (!gliding_) return;
    glideTime_ += world().deltaTime();
    float t = std::min(1.0f, glideTime_ / kGlideSeconds);
    float k = eng::ease(eng::EaseType::OutQuad, t);
    // Halfway through the time the ease has covered three quarters of the way. The last step sets
    // anchorPos itself, so no rounding error is left in the resting place.
    need(layoutRect, "layoutRect")
        .setAnchoredPosition(t >= 1 ? anchorPos : glideFrom_ + (anchorPos - glideFrom_) * k);
    if (t >= 1) gliding_ = false;
}

void ApplicatorListener::glideHome() {
    eng::Object& rect = need(layoutRect, "layoutRect");
    // Starting from the present position lets a new glide replace one under way without a jump.
    glideFrom_ = rect.anchoredPosition();
    glideTime_ = 0;
    gliding_ = true;
}

void ApplicatorListener::onBeginDrag() {
    if (stage_ == Stage::Bagged) return; // in the bag: it stays there
    eng::Object& o = object();
    o.localScale = {1, 1, 1};
    // Caught mid-glide or mid-ride, it still belongs where it was.
    if (!gliding_ && !riding_) anchorPos = need(layoutRect, "layoutRect").anchoredPosition();
    gliding_ = false;
    riding_ = false;
    auto* shape = o.get<eng::BoxShape>();
    if (!shape) eng::fail(o.name + " has no BoxShape");
    // On for the drag only: onEndDrag() and the bagging in touch() switch it off again.
    shape->setShapeEnabled(true);
    held_ = true;
    // Stays false unless the scanner or the terminal responds during this drag; onEndDrag() then
    // plays the "not there" sound.
    answered_ = false;
    lastDragPosition_ = o.worldPosition();
}

void ApplicatorListener::onDrag() {
    // The bag can take the item in mid-drag; later drag events must not pull it out again.
    if (!held_) return;
    followPointer();
}

// The grab point jumps to the finger: the object follows the pointer's absolute position.
void ApplicatorListener::followPointer() {
    eng::World& w = world();
    const eng::Vec3 at = eng::screenToWorld(w, w.input().pointerPosition());
    eng::Object& rect = need(layoutRect, "layoutRect");
    rect.setWorldPosition(at);
    eng::Vec3 placed = rect.worldPosition();
    // Keeps x and y but puts the object on the plane z = 0, whatever depth the pointer's world
    // position had.
    rect.setWorldPosition({placed.x, placed.y, 0});
    eng::Vec3 from = lastDragPosition_;
    lastDragPosition_ = rect.worldPosition();
    sweep(from, lastDragPosition_);
}

// Tests the way between two pointer positions, so a quick drag that jumps across a part within one
// frame still touches it. The object already stands at `to`; earlier positions are found by
// shifting its box back.
void ApplicatorListener::sweep(eng::Vec3 from, eng::Vec3 to) {
    eng::Object& self = object();
    std::optional<eng::Rect> box = boxOf(self);
    if (!box) return;
    const HandbagStore& store = HandbagStore::instance(world());
    std::vector<eng::Object*> others;
    for (eng::ObjectId part : {store.scanner, store.shoppingBag, store.terminal})
        if (eng::Object* o = shownPart(part)) others.push_back(o);
    const eng::Vec3 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A way of 1.1 units makes 5 steps and so 6 tested positions, both ends included. At least one
    // step keeps the division below valid when the pointer has not moved.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kSweepStep)));
    for (eng::Object* other : others) {
        std::optional<eng::Rect> target = boxOf(*other);
        if (!target) continue;
        for (int i = 0; i <= steps; ++i) {
            // the box as it stood at this point of the way (it stands at `to` now)
            float back = 1 - static_cast<float>(i) / static_cast<float>(steps);
            eng::Rect at = *box;
            at.x -= d.x * back;
            at.y -= d.y * back;
            if (!at.overlaps(*target)) continue;
            touch(*other);
            // touch() may have put the item in the bag; the remaining parts no longer concern it.
            if (!held_) return;
            // One touch for each part in a sweep, however many positions overlap it.
            break;
        }
    }
}

eng::Object* ApplicatorListener::shownPart(eng::ObjectId part) const {
    eng::Object* o = world().get(part);
    return o && o->activeInHierarchy() ? o : nullptr;
}

void ApplicatorListener::onEndDrag() {
    if (!held_) return;
    followPointer(); // the release point counts too
    // If the last move put it in the bag, wait1() takes over: no sound of refusal and no glide
    // home.
    if (!held_) return;
    held_ = false;
    eng::Object& o = object();
    o.localScale = {1, 1, 1};
    if (auto* shape = o.get<eng::BoxShape>()) shape->setShapeEnabled(false);
    if (!answered_) SoundManager::instance(world()).PlayNotThereSound();
    glideHome();
}

// Contacts reported by the platform count like the sweep's, while the finger holds the item.
void ApplicatorListener::onContactBegin(eng::Object& other) {
    if (held_) touch(other);
}

// Reached from the sweep and from platform contacts, often repeatedly for the same overlap, so
// each case guards itself: goods by their stage, which changes at once, and the card by the key
// pad being up already. An `item` of 0 means that the object is not a good, which rules out
// scanning and bagging.
void ApplicatorListener::touch(eng::Object& other) {
    eng::World& w = world();
    eng::Object& self = object();
    HandbagStore& store = HandbagStore::instance(w);
    const int item = store.goodOfCheckoutItem(self.name);

    if (item != 0 && other.id() == store.scanner && stage_ == Stage::InCart) {
        stage_ = Stage::Scanning;
        answered_ = true;
        SoundManager::instance(w).PlayScannerSound();
        animatorOf(other).play("scanner");
        animatorOf(self).setOn(true); // runs whatever the item's player is authored to start with
        startRoutine(wait());
        store.scanStarted.emit();
        if (playSettings(w).scanToDeskAtOnce) moveToDesk();
    }

    if (self.id() == store.card && other.id() == store.terminal) {
        answered_ = true;
        eng::Object& pad = need(store.keyPad, "keyPad");
        // The card may lie on the terminal for many frames; only the touch that brings up the pad
        // is heard.
        if (!pad.activeSelf()) SoundManager::instance(w).PlayCardTapSound();
        animatorOf(need(obj, "obj")).setOn(true);
        pad.setActive(true);
    }

    // Only paid goods go into the bag: they are on the desk and the level is at its bagging.
    if (item != 0 && other.id() == store.shoppingBag && stage_ == Stage::Scanned &&
        store.phase() >= LevelPhase::Bagging) {
        stage_ = Stage::Bagged;
        held_ = false; // the bag has it; the finger lets go of it
        gliding_ = false;
        if (auto* shape = self.get<eng::BoxShape>()) shape->setShapeEnabled(false);
        SoundManager::instance(w).PlayItemPlacedSound();
        w.setParent(self, &other, true);
        eng::Animator& player = animatorOf(self);
        // Good 1's player is switched on before its state is chosen; every other good's after.
        if (item == 1) {
            player.setOn(true);
            player.play("shoppingbag");
        } else {
            player.play("shoppingbag");
            player.setOn(true);
        }
        startRoutine(wait1());
    }
}

// Second half of a scan. Until it sets Scanned the bag does not accept the good, even if it is on
// the desk already.
eng::Routine ApplicatorListener::wait() {
    co_await eng::wait(kScanSeconds);
    eng::World& w = world();
    eng::Object& self = object();
    animatorOf(self).setOn(false);
    HandbagStore& store = HandbagStore::instance(w);
    // With scanToDeskAtOnce the good is on the tray by now, and a second move would work out its
    // place anew.
    if (self.parent() != w.get(store.GetObject)) moveToDesk();
    stage_ = Stage::Scanned;
    // Stops at the largest value instead of overflowing.
    store.earning = eng::saturatingAdd(store.earning, kScanEarning);
    store.GoForPayment();
}

void ApplicatorListener::moveToDesk() {
    eng::World& w = world();
    eng::Object& tray = need(HandbagStore::instance(w).GetObject, "GetObject");
    w.setParent(object(), &tray, true);
    const auto* grid = tray.get<ItemGrid>();
    const std::optional<eng::Vec2> cell = grid ? grid->placeOf(object()) : std::nullopt;
    // The grid's cell goes first. Without one the good, already counted among the tray's children,
    // takes the slot of the last: as third child it gets index 2, at (10, 34).
    anchorPos = cell ? *cell : traySlot(static_cast<int>(tray.childCount()) - 1);
    if (!held_) glideHome(); // a held item goes there when the finger lets go
}

// The good is handed to the store after one kBagSeconds and the home button is asked for after
// two. The store is looked up again after each wait, so no reference is held while the routine is
// suspended.
eng::Routine ApplicatorListener::wait1() {
    co_await eng::wait(kBagSeconds);
    HandbagStore::instance(world()).putInBag(object().id());
    co_await eng::wait(kBagSeconds);
    HandbagStore::instance(world()).AppearHomebtn();
}

void ApplicatorListener::showparticle(eng::ObjectId part, eng::Vec2 point) {
    world().instantiate(need(part, "part"), {point.x, point.y, 0});
}

} // namespace game
