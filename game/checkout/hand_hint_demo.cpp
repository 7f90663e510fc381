// The hand's demonstration of the next move, for a child who has been stuck a while: the hand
// presses the thing, then a ghost of it rides with the hand to where a tap or a drag sends it
// and fades there; a button with nowhere to go is pressed three times instead.
#include "engine/core/world.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/image.hpp"
#include "game/checkout/hand_hint.hpp"
#include "game/checkout/payment_method.hpp"
#include "game/store/handbag_store.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr float kPressPart = 0.4f; // s: the press before the ride
constexpr float kRidePart = 1.0f;  // s: the ride

// What shows the thing: a good's picture sits on its tile, a cart item is its own picture.
const eng::Image* lookOf(const eng::Object& o) {
    if (const eng::Object* picture = o.find("Picture"))
        if (const auto* image = picture->get<eng::Image>()) return image;
    return o.get<eng::Image>();
}

float pressDepth(float t, float period) {
    return 0.5f + 0.5f * std::cos(2 * std::numbers::pi_v<float> * std::fmod(t, period) / period);
}

} // namespace

eng::ObjectId HandHint::demoTarget(const Plan& p) const {
    if (p.to) return p.to;
    const eng::World& w = world();
    const eng::Object* root = w.get(level);
    const HandbagStore* store = root ? root->get<HandbagStore>() : nullptr;
    const eng::Object* from = w.get(p.from);
    if (!store || !from) return {};
    if (store->phase() == LevelPhase::Shopping &&
        std::find(store->GetImages.begin(), store->GetImages.end(), p.from) !=
            store->GetImages.end())
        return store->shoppingCart;
    if (const auto* coin = from->get<PaymentMethod>()) return coin->till;
    return {};
}

void HandHint::demonstrate() {
    const Plan p = plan();
    if (!world().get(p.from)) return;
    demo_ = p;
    demoTo_ = demoTarget(p);
    demoTime_ = 0;
    if (eng::Object* g = world().get(ghost); g && world().get(demoTo_)) {
        const eng::Object& from = *world().get(p.from);
        auto* image = g->get<eng::Image>();
        if (const eng::Image* look = lookOf(from); image && look) {
            image->picture = look->picture;
            image->color = look->color;
            image->color.a = 0;
            const eng::Vec2 size = from.rectSize();
            g->rect().sizeDelta = {std::min(size.x, 150.0f), std::min(size.y, 150.0f)};
        }
    }
}

void HandHint::hideGhost() {
    if (eng::Object* g = world().get(ghost))
        if (auto* image = g->get<eng::Image>()) image->color.a = 0;
}

void HandHint::showDemo() {
    eng::World& w = world();
    demoTime_ += w.deltaTime();
    const eng::Object* from = w.get(demo_.from);
    // done, or the step moved on meanwhile (the child did it)
    if (demoTime_ >= kDemoSeconds || !from || !from->activeInHierarchy() ||
        !sameKind(plan(), demo_)) {
        demoTime_ = -1;
        hideGhost();
        return;
    }
    eng::Object& hand = object();
    auto* picture = hand.get<eng::Image>();
    if (!picture) eng::fail("the hand hint has no Image");
    const eng::Vec3 start = from->worldPosition();
    eng::Vec3 at = start;
    float alpha = 0.95f;
    const eng::Object* to = w.get(demoTo_);
    if (!to || !to->activeInHierarchy()) {
        at.y -= kPress * (1 - pressDepth(demoTime_, kDemoSeconds / 3));
    } else {
        const float ride = std::clamp((demoTime_ - kPressPart) / kRidePart, 0.0f, 1.0f);
        const float k = eng::ease(eng::EaseType::InOutQuad, ride);
        const eng::Vec3 end = to->worldPosition();
        at = start + (end - start) * k;
        if (demoTime_ < kPressPart) at.y -= kPress * (1 - pressDepth(demoTime_, kPressPart));
        const float fade = std::clamp((demoTime_ - kPressPart - kRidePart) /
                                          (kDemoSeconds - kPressPart - kRidePart),
                                      0.0f, 1.0f);
        alpha *= 1 - fade;
        if (eng::Object* g = w.get(ghost)) {
            g->setWorldPosition({at.x, at.y, 0});
            if (auto* image = g->get<eng::Image>())
                image->color.a = demoTime_ < kPressPart
                                     ? 0
                                     : static_cast<std::uint8_t>(std::lround(200 * (1 - fade)));
        }
    }
    hand.setWorldPosition({at.x, at.y - kFingertip, 0});
    picture->color.a = static_cast<std::uint8_t>(std::lround(alpha * 255));
}

} // namespace game
