#include "engine/ads/ad_overlay.hpp"

#include "engine/ads/ad_stage.hpp"
#include "engine/ui/input_system.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

namespace eng::ads {

namespace {

const Color kDim{20, 18, 30, 170};
const Color kCard{255, 250, 240, 255};
const Color kInk{45, 42, 50, 255};
const Color kCloseFill{90, 84, 110, 255};
const Color kCloseInk{255, 255, 255, 255};
// While the guard lasts the close control is faint and a ring of dots round its mark lights up
// one by one; when the ring is full it turns solid and gives one small pop.
const Color kCloseWaitingFill{90, 84, 110, 110};
const Color kCloseWaitingInk{255, 255, 255, 110};
const Color kRingDotDark{255, 255, 255, 60};
const Color kRingDotLit{255, 255, 255, 255};
constexpr int kRingDots = 16;
constexpr float kRingRadius = 47, kRingDotSize = 12;
constexpr double kPopSeconds = 0.3;
constexpr float kPopScale = 0.15f; // how much larger the control is at the start of its pop
constexpr float kCloseSize = 120;  // content pixels: a sixth of the 720-pixel screen

Object& box(World& world, const char* name, Object& parent, Vec2 size, Vec2 position) {
    Object& o = world.create(name, &parent);
    RectLayout r;
    r.sizeDelta = size;
    r.anchoredPosition = position;
    o.setRect(r);
    return o;
}

Text& addLabel(World& world, const char* name, Object& parent, Vec2 size, Vec2 position,
               std::string text, float fontSize, Color color, bool bold) {
    Text& t = box(world, name, parent, size, position).add<Text>();
    t.setText(std::move(text));
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    return t;
}

} // namespace

const MethodTable& AdOverlay::methodTable() {
    static const MethodTable table = MethodTable()
                                         .add("close", &AdOverlay::close)
                                         .dismissing()
                                         .add("closeTapped", &AdOverlay::closeTapped)
                                         .dismissing()
                                         .add("click", &AdOverlay::click);
    return table;
}

AdOverlay& AdOverlay::open(World& world, const AdLook& look, const AdTapPolicy& policy,
                           std::function<void()> onClick,
                           std::function<void(const AdOverlay&)> onClose) {
    Object& root = world.create("AdOverlay");
    root.setKeepAlive();
    root.add<Canvas>().sortingOrder = kSortingOrder;
    AdOverlay& overlay = root.add<AdOverlay>();
    overlay.label = look.label;
    overlay.shownAt = world.time();
    overlay.videoSeconds = look.videoSeconds;
    overlay.guardSeconds = policy.tapGuardSeconds > 0 ? policy.tapGuardSeconds : 0;
    overlay.clickUrl = look.clickUrl;
    overlay.guarded_ = overlay.guardSeconds > 0;
    overlay.onClick_ = std::move(onClick);
    overlay.onClose_ = std::move(onClose);

    Object& dim = world.create("AdDim", &root);
    dim.setRect(RectLayout::stretched());
    dim.add<Image>().color = kDim;

    Object& card = box(world, "AdCard", root, {820, 500}, {0, -10});
    Image& cardImage = card.add<Image>();
    cardImage.color = kCard;
    cardImage.shape = Shape::Rounded;
    cardImage.cornerRadius = 36;
    // Without click-out the card is only a picture: a tap on it does nothing.
    if (policy.clickOut) {
        Button& cardButton = card.add<Button>();
        cardButton.onClick.push_back({root.id(), "AdOverlay.click"});
        cardButton.interactable = !overlay.guarded_;
    }
    addLabel(world, "AdTitle", card, {760, 150}, {0, 120}, "Ad", 120, kInk, true);
    addLabel(world, "AdCaption", card, {760, 70}, {0, -10}, look.caption, 44, kInk, false);
    if (look.testAd)
        addLabel(world, "AdTestMark", card, {760, 50}, {0, -80}, "Test ad", 36, kInk, false);
    if (look.videoSeconds > 0)
        overlay.countdown_ =
            addLabel(world, "AdCountdown", card, {760, 60}, {0, -160}, "", 38, kInk, false)
                .object()
                .id();

    // In the screen's top right corner, off the card, so that closing is never also a click on
    // the ad; a sixth of the screen high.
    Object& close = world.create("AdClose", &root);
    RectLayout closeRect;
    closeRect.anchorMin = closeRect.anchorMax = closeRect.pivot = {1, 1};
    closeRect.sizeDelta = {kCloseSize, kCloseSize};
    closeRect.anchoredPosition = {-20, -20};
    close.setRect(closeRect);
    Image& closeImage = close.add<Image>();
    closeImage.color = kCloseFill;
    closeImage.shape = Shape::Circle;
    Button& closeButton = close.add<Button>();
    closeButton.onClick.push_back({root.id(), "AdOverlay.closeTapped"});
    closeButton.interactable = !overlay.guarded_;
    Text& mark = addLabel(world, "AdCloseMark", close, {kCloseSize, kCloseSize}, {0, 0}, "X", 64,
                          kCloseInk, true);
    if (overlay.guarded_) {
        closeImage.color = kCloseWaitingFill;
        mark.color = kCloseWaitingInk;
        Object& ring = world.create("AdCloseRing", &close);
        ring.setRect(RectLayout::stretched());
        for (int i = 0; i < kRingDots; ++i) {
            // Clockwise from the top, as a clock's hand goes.
            const float turn = 2 * 3.14159265f * static_cast<float>(i) / kRingDots;
            Object& dot = box(world, "AdCloseRingDot", ring, {kRingDotSize, kRingDotSize},
                              {kRingRadius * std::sin(turn), kRingRadius * std::cos(turn)});
            Image& dotImage = dot.add<Image>();
            dotImage.shape = Shape::Circle;
            dotImage.color = kRingDotDark;
            dotImage.raycastTarget = false;
        }
    }

    // The back key closes the ad, as a phone's back button does, and goes no further.
    ObjectId id = root.id();
    world.input().addModalKeyHandler(id, [&world, id](int code) {
        if (code != InputSystem::kBackKey) return false;
        if (Object* o = world.get(id))
            if (auto* shown = o->get<AdOverlay>(); shown && shown->takesInput()) shown->close();
        return true;
    });

    overlay.update();
    return overlay;
}

void AdOverlay::close() {
    if (closed_) return;
    closed_ = true;
    world().remove(object());
    if (onClose_) onClose_(*this);
}

void AdOverlay::closeTapped() {
    if (closed_) return;
    if (closeAnswer_) closeAnswer_();
    close();
}

bool AdOverlay::takesInput() const {
    return world().time() - shownAt + 1e-9 >= guardSeconds;
}

void AdOverlay::click() {
    if (closed_ || !takesInput()) return;
    // The link opener may ask a grown-up first: the ad counts as clicked once the page opens,
    // and only if the ad is still up then.
    ObjectId id = object().id();
    World& w = world();
    w.links().open(clickUrl, [&w, id] {
        if (Object* o = w.get(id))
            if (auto* shown = o->get<AdOverlay>(); shown && !shown->closed_ && shown->onClick_)
                shown->onClick_();
    });
}

bool AdOverlay::watchedToEnd() const {
    return world().time() - shownAt + 1e-9 >= videoSeconds;
}

double AdOverlay::guardShown() const {
    if (guardSeconds <= 0) return 1;
    return std::clamp((world().time() - shownAt) / guardSeconds, 0.0, 1.0);
}

void AdOverlay::showGuard() {
    Object* close = object().find("AdClose");
    if (!close) return;
    if (Object* ring = close->find("AdCloseRing")) {
        const int lit = static_cast<int>(guardShown() * kRingDots + 1e-6);
        int i = 0;
        for (Object* dot : ring->children())
            if (auto* image = dot->get<Image>())
                image->color = i++ < lit ? kRingDotLit : kRingDotDark;
    }
    if (guarded_) return;
    if (Object* ring = close->find("AdCloseRing")) ring->setActive(false);
    if (auto* image = close->get<Image>()) image->color = kCloseFill;
    if (Object* mark = close->find("AdCloseMark"))
        if (auto* text = mark->get<Text>()) text->color = kCloseInk;
    // The pop: from a little larger back to its size, easing out; with reduced motion none.
    const double since = world().time() - shownAt - guardSeconds;
    float grow = 0;
    if (!world().reducedMotion() && since < kPopSeconds) {
        const float left = 1 - static_cast<float>(since / kPopSeconds);
        grow = kPopScale * left * left;
    }
    close->localScale = {1 + grow, 1 + grow, 1};
}

void AdOverlay::update() {
    const bool wasGuarded = guarded_;
    if (guarded_ && takesInput()) {
        guarded_ = false;
        for (const char* name : {"AdClose", "AdCard"})
            if (Object* part = object().find(name))
                if (auto* b = part->get<Button>()) b->interactable = true;
    }
    if (guardSeconds > 0 &&
        (wasGuarded || world().time() - shownAt - guardSeconds < kPopSeconds + 0.1))
        showGuard();
    Object* o = world().get(countdown_);
    if (!o) return;
    double left = videoSeconds - (world().time() - shownAt);
    o->get<Text>()->setText(left > 0 ? "The video ends in " +
                                           std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                     : "The video has ended");
}

} // namespace eng::ads
