/*
 * Lets a good's picture be pulled off its button and decides what the release means. A drag moves
 * the picture under `above` and follows the pointer; the release either hands the good to
 * HandbagStore::OnBagsButtons or starts a glide that update() carries on frame by frame. The
 * picture hangs under `above` until the pick or the glide's end gives it back to the button.
 */
#include "game/store/good_drag.hpp"

#include "engine/core/world.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_order.hpp"
#include "engine/ui/input_system.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/store/handbag_store.hpp"

#include <algorithm>

namespace game {

void GoodDrag::describe(eng::Fields<GoodDrag>& f) {
    f.field("good", &GoodDrag::good)
        .range(1, HandbagStore::kGoods)
        .field("picture", &GoodDrag::picture)
        .required()
        .field("cart", &GoodDrag::cart)
        .required()
        .field("above", &GoodDrag::above)
        .required();
}

void GoodDrag::onBeginDrag() {
    const auto* button = object().get<eng::Button>();
    // During a glide the picture still hangs under `above`, so a drag begun then would store a
    // position relative to the wrong parent in home_.
    if (!button || !button->interactable || gliding_) return;
    eng::Object& p = need(picture, "picture");
    home_ = p.anchoredPosition();
    world().setParent(p, &need(above, "above"), true);
    dragged_ = true;
    follow();
}

void GoodDrag::onDrag() {
    if (dragged_) follow();
}

void GoodDrag::follow() {
    eng::World& w = world();
    const eng::Vec3 at = eng::screenToWorld(w, w.input().pointerPosition());
    need(picture, "picture").setWorldPosition({at.x, at.y, 0});
}

bool GoodDrag::over(const eng::Object& target) const {
    const eng::Canvas* canvas = eng::canvasOf(target);
    const eng::ScreenMapping mapping =
        canvas ? canvas->mapping() : eng::screenMapping(target.world());
    const eng::Rect r = eng::graphicRect(target);
    const eng::Affine2 toScreen = eng::localToScreen(target, mapping);
    // Two opposite corners are enough, sorted by min and max below because the mapping may turn an
    // axis round: corners at y 700 and 500 still accept a pointer at 600.
    const eng::Vec2 a = toScreen.apply({r.x, r.y}), b = toScreen.apply({r.x + r.w, r.y + r.h});
    const eng::Vec2 p = world().input().pointerPosition();
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

void GoodDrag::onEndDrag() {
    if (!dragged_) return;
    follow();
    dragged_ = false;
    eng::World& w = world();
    if (over(need(cart, "cart")) || over(object())) {
        eng::Object& p = need(picture, "picture");
        // The picture is back on its button before the pick runs, so no glide follows a pick.
        w.setParent(p, &object(), false);
        p.setAnchoredPosition(home_);
        HandbagStore::instance(w).OnBagsButtons(good);
        return;
    }
    SoundManager::instance(w).PlayNotThereSound();
    comeHome();
}

void GoodDrag::comeHome() {
    eng::Object& p = need(picture, "picture");
    glideFrom_ = p.worldPosition();
    glideTime_ = 0;
    gliding_ = true;
}

// The glide home, toward wherever the good stands now (the aisle may have moved).
void GoodDrag::update() {
    if (!gliding_) return;
    glideTime_ += world().deltaTime();
    // At 0.125 s of the 0.25 s, t is 0.5 and OutQuad gives 0.75, three quarters of the way; the
    // clamp keeps a long frame from overshooting home.
    const float t = std::min(1.0f, glideTime_ / kGlideSeconds);
    eng::Object& p = need(picture, "picture");
    eng::Object& self = object();
    const eng::Vec3 home = self.worldPosition();
    const float k = eng::ease(eng::EaseType::OutQuad, t);
    p.setWorldPosition(glideFrom_ + (home - glideFrom_) * k);
    if (t < 1) return;
    gliding_ = false;
    // The glide aims at the button's own position; back under the button, the picture gets its
    // offset there from home_.
    world().setParent(p, &self, false);
    p.setAnchoredPosition(home_);
}

} // namespace game
