#include "game/checkout/hand_hint.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/screen_mapping.hpp"
#include "game/checkout/applicator_listener.hpp"
#include "game/checkout/payment_method.hpp"
#include "game/store/handbag_store.hpp"

#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr float kPixel = eng::kWorldUnitsPerCanvasPixel;
constexpr float kHalfView = 640 * kPixel;
constexpr float kFingertip = 44 * kPixel; // from the hand picture's centre up to its fingertip
constexpr float kPress = 22 * kPixel;     // how far the tap motion travels

bool shown(const eng::World& w, eng::ObjectId id) {
    const eng::Object* o = w.get(id);
    return o && o->activeInHierarchy();
}

bool interactable(const eng::Object& o) {
    const auto* b = o.get<eng::Button>();
    return b && b->interactable;
}

// The item in `holder` that is waiting for the step `stage` leads from, in order.
eng::ObjectId nextItem(const eng::World& w, eng::ObjectId holder, ApplicatorListener::Stage stage) {
    const eng::Object* h = w.get(holder);
    if (!h || !h->activeInHierarchy()) return {};
    for (const eng::Object* c : h->children()) {
        const auto* item = c->get<ApplicatorListener>();
        if (item && c->activeSelf() && item->stage() == stage && !item->held() && !item->gliding())
            return c->id();
    }
    return {};
}

} // namespace

void HandHint::describe(eng::Fields<HandHint>& f) {
    f.field("level", &HandHint::level)
        .required()
        .field("scanner", &HandHint::scanner)
        .field("bag", &HandHint::bag)
        .field("cashButton", &HandHint::cashButton)
        .field("cardButton", &HandHint::cardButton)
        .field("card", &HandHint::card)
        .field("terminal", &HandHint::terminal)
        .field("digitKey", &HandHint::digitKey)
        .field("enterKey", &HandHint::enterKey)
        .field("coins", &HandHint::coins);
}

HandHint::Plan HandHint::plan() const {
    const eng::World& w = world();
    const eng::Object* root = w.get(level);
    const HandbagStore* store = root ? root->get<HandbagStore>() : nullptr;
    if (!store) return {};
    switch (store->phase()) {
    case LevelPhase::Shopping:
        return goodOrArrow(*store);
    case LevelPhase::ListDone:
        return {}; // the checkout is on its way
    case LevelPhase::Scanning:
        if (eng::ObjectId item =
                nextItem(w, store->ShoppingCart, ApplicatorListener::Stage::InCart))
            return {item, scanner};
        return {};
    case LevelPhase::ChoosingPayment: {
        // either will do: the hand takes turns between them
        bool card = static_cast<int>(time_ / (2 * kTapSeconds)) % 2 == 1;
        return {card ? cardButton : cashButton, {}};
    }
    case LevelPhase::Paying:
        return store->payment() == Payment::Cash ? nextCoin(*store) : cardStep(*store);
    case LevelPhase::Bagging:
        if (eng::ObjectId item = nextItem(w, store->GetObject, ApplicatorListener::Stage::Scanned))
            return {item, bag};
        return {};
    case LevelPhase::Done:
        return {store->homebtn, {}};
    }
    return {};
}

// Any good counts toward the list: the hand moves along the goods in view, one per press.
HandHint::Plan HandHint::goodOrArrow(const HandbagStore& store) const {
    const eng::World& w = world();
    std::vector<eng::ObjectId>& inView = inView_;
    inView.clear();
    // Nothing moves during this loop, so goods on one shelf bring the shelf's placement up to
    // date once: each good's own is then its worldPosition() and rectSize().
    const eng::Object* placedParent = nullptr;
    for (eng::ObjectId id : store.GetImages) {
        const eng::Object* good = w.get(id);
        if (!good || !good->activeInHierarchy() || !interactable(*good)) continue;
        if (good->parent() && good->parent() != placedParent) {
            placedParent = good->parent();
            placedParent->worldMatrix();
        }
        good->refreshPlacement();
        float x = good->placedWorld().tx;
        float half = good->placedRect().w * 0.5f * kPixel;
        if (std::fabs(x) + half <= kHalfView) inView.push_back(id);
    }
    if (!inView.empty()) {
        auto press = static_cast<std::size_t>(time_ / kTapSeconds);
        return {inView[press % inView.size()], {}};
    }
    if (shown(w, store.nextbtn)) return {store.nextbtn, {}};
    if (shown(w, store.prevbtn)) return {store.prevbtn, {}};
    return {};
}

HandHint::Plan HandHint::nextCoin(const HandbagStore& store) const {
    if (store.cashCount >= PaymentMethod::kCoinsToPay) return {};
    const eng::World& w = world();
    for (eng::ObjectId id : coins) {
        const eng::Object* coin = w.get(id);
        const auto* player = coin ? coin->get<eng::Animator>() : nullptr;
        if (coin && coin->activeInHierarchy() && player && !player->isOn()) return {id, {}};
    }
    return {};
}

// The card onto the terminal, then a key, then enter.
HandHint::Plan HandHint::cardStep(const HandbagStore& store) const {
    const eng::Object* pad = world().get(store.keyPad);
    if (!pad || !pad->activeInHierarchy()) return {card, terminal};
    const PaymentMethod* payment = nullptr; // on the keypad, or on the pad around it
    for (const eng::Object* o = pad; o && !payment; o = o->parent())
        payment = o->get<PaymentMethod>();
    if (!payment || payment->entered()) return {};
    return {payment->typed().empty() ? digitKey : enterKey, {}};
}

// The hand floats above everything, so it must never take a tap meant for what it points at.
void HandHint::start() {
    if (auto* picture = object().get<eng::Image>()) picture->raycastTarget = false;
}

void HandHint::update() {
    Plan next = plan();
    // Taking turns among the goods in view is one plan; anything else starts the motion afresh.
    bool sameKind = next.to == shown_.to &&
                    (next.from == shown_.from || (!next.to && next.from && shown_.from));
    if (!sameKind) time_ = 0;
    time_ += world().deltaTime();
    shown_ = next;
    show(next);
}

void HandHint::show(const Plan& p) {
    eng::World& w = world();
    eng::Object& hand = object();
    auto* picture = hand.get<eng::Image>();
    if (!picture) eng::fail("the hand hint has no Image");
    const eng::Object* from = w.get(p.from);
    const eng::Object* to = w.get(p.to);
    if (!from || !from->activeInHierarchy() || (p.to && (!to || !to->activeInHierarchy()))) {
        picture->color.a = 0;
        return;
    }
    const eng::Vec3 start = from->worldPosition();
    eng::Vec3 at = start;
    float alpha = 0.9f;
    if (!to) {
        float phase = std::fmod(time_, kTapSeconds) / kTapSeconds;
        float press = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * phase);
        at.y -= kPress * (1 - press);
    } else {
        const eng::Vec3 end = to->worldPosition();
        float t = std::fmod(time_, kDragSeconds);
        constexpr float kIn = 0.3f, kSlide = 1.2f, kHold = 0.2f;
        float slide = std::clamp((t - kIn) / kSlide, 0.0f, 1.0f);
        float k = eng::ease(eng::EaseType::InOutQuad, slide);
        at = start + (end - start) * k;
        if (t < kIn)
            alpha *= t / kIn;
        else if (t > kIn + kSlide + kHold)
            alpha *= std::max(0.0f, 1 - (t - kIn - kSlide - kHold) /
                                            (kDragSeconds - kIn - kSlide - kHold));
    }
    hand.setWorldPosition({at.x, at.y - kFingertip, 0});
    picture->color.a = static_cast<std::uint8_t>(std::lround(alpha * 255));
}

} // namespace game
