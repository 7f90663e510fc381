#include "game/checkout/applicator_listener.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/saturating.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_shape.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/input_system.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/store/handbag_store.hpp"

namespace game {

namespace {

eng::Animator& animatorOf(eng::Object& o) {
    auto* a = o.get<eng::Animator>();
    if (!a) eng::fail(o.name + " has no Animator");
    return *a;
}

} // namespace

std::string checkoutItemName(int good) {
    return "p" + std::to_string(good) + (good == 58 ? "Image (Clone)" : "Image(Clone)");
}

int checkoutItemNumber(std::string_view name) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int n = 1; n <= HandbagStore::kGoods; ++n)
            out.push_back(checkoutItemName(n));
        return out;
    }();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i) + 1;
    return 0;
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

void ApplicatorListener::start() {
    eng::Object& o = object();
    layoutRect = o.hasRect() ? o.id() : eng::ObjectId{};
    startPosition = o.localPosition();
    startRotation = o.worldEuler();
}

void ApplicatorListener::onBeginDrag() {
    eng::Object& o = object();
    o.localScale = {1, 1, 1};
    anchorPos = need(layoutRect, "layoutRect").anchoredPosition();
    auto* shape = o.get<eng::BoxShape>();
    if (!shape) eng::fail(o.name + " has no BoxShape");
    shape->setShapeEnabled(true);
}

// The grab point jumps to the finger: the object follows the pointer's absolute position.
void ApplicatorListener::onDrag() {
    eng::World& w = world();
    eng::Vec2 pointer = w.input().pointerPosition();
    eng::Vec3 at;
    if (eng::Camera* camera = eng::mainCamera(w)) {
        at = camera->screenToWorld(pointer);
    } else {
        eng::Vec2 p = eng::screenMapping(w).screenToWorld(pointer);
        at = {p.x, p.y, 0};
    }
    eng::Object& rect = need(layoutRect, "layoutRect");
    rect.setWorldPosition(at);
    eng::Vec3 placed = rect.worldPosition();
    rect.setWorldPosition({placed.x, placed.y, 0});
}

void ApplicatorListener::onEndDrag() {
    object().localScale = {1, 1, 1};
    need(layoutRect, "layoutRect").setAnchoredPosition(anchorPos);
}

// Three separate tests; the names are distinct, so at most one of them acts.
void ApplicatorListener::onContactBegin(eng::Object& other) {
    eng::World& w = world();
    eng::Object& self = object();
    const int item = checkoutItemNumber(self.name);

    if (item != 0 && other.name == kScanner) {
        SoundManager::instance(w).PlayScannerSound();
        animatorOf(other).play("scanner");
        animatorOf(self).setOn(true); // runs whatever the item's player is authored to start with
        startRoutine(wait());
    }

    if (self.name == kCard && other.name == kTerminal) {
        animatorOf(need(obj, "obj")).setOn(true);
        need(HandbagStore::instance(w).keyPad, "keyPad").setActive(true);
    }

    if (item != 0 && other.name == kShoppingBag) {
        SoundManager::instance(w).PlayItemPlacedSound();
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

eng::Routine ApplicatorListener::wait() {
    co_await eng::wait(kScanSeconds);
    eng::World& w = world();
    eng::Object& self = object();
    animatorOf(self).setOn(false);
    HandbagStore& store = HandbagStore::instance(w);
    w.setParent(self, &need(store.GetObject, "GetObject"), true);
    self.setWorldPosition(kScannedPoint);
    store.earning = eng::saturatingAdd(store.earning, kScanEarning);
    store.GoForPayment();
}

eng::Routine ApplicatorListener::wait1() {
    co_await eng::wait(kBagSeconds);
    HandbagStore& store = HandbagStore::instance(world());
    store.itemCount = eng::saturatingAdd(store.itemCount, 1);
    co_await eng::wait(kBagSeconds);
    HandbagStore::instance(world()).AppearHomebtn();
}

void ApplicatorListener::showparticle(eng::ObjectId part, eng::Vec2 point) {
    world().instantiate(need(part, "part"), {point.x, point.y, 0});
}

} // namespace game
