/*
 * Keeps one full-screen overlay and a list of banner strips as world objects, held by id and
 * looked up again at each use, so an object removed elsewhere is just not found. A strip is tied
 * to its owner by a weak pointer, and tick has to run regularly, because a strip whose owner has
 * died stays drawn until then.
 */
#include "engine/ads/ad_stage.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include <algorithm>

namespace eng::ads {

void AdStage::trace(std::string_view detail) {
    world_.services().trace->event("ad", detail);
    recent_.emplace_back(detail);
    if (recent_.size() > kRecentEvents) recent_.pop_front();
    ++eventCount_;
}

// An overlay already marked for removal counts as gone, so the next ad need not wait until the
// world has dropped it.
bool AdStage::showing() const {
    Object* o = world_.get(overlay_);
    return o && !o->removalPending();
}

AdOverlay* AdStage::present(const AdLook& look, std::function<void()> onClick,
                            std::function<void(const AdOverlay&)> onClose) {
    if (showing()) {
        trace(look.label + " not shown: another ad is up");
        return nullptr;
    }
    AdOverlay& overlay =
        AdOverlay::open(world_, look, policy_, std::move(onClick), std::move(onClose));
    overlay.setCloseAnswer(closeAnswer_);
    overlay_ = overlay.object().id();
    return &overlay;
}

float AdStage::smartBannerHeight() const {
    float h = world_.screenSize().y;
    if (h <= 400) return 32;
    if (h <= 720) return 50;
    return 90;
}

ObjectId AdStage::showBanner(std::weak_ptr<const void> owner, AdPosition position, Vec2 size,
                             std::string_view caption) {
    Object& root = world_.create("AdBanner");
    root.setKeepAlive();
    root.add<Canvas>().sortingOrder = kBannerSortingOrder;
    Object& strip = world_.create("AdBannerStrip", &root);
    float edge = position == AdPosition::Bottom ? 0.0f : 1.0f;
    RectLayout r;
    // Below zero counts as full width too: an AdSize of {-1, 50} is not smart, reaches this as -1
    // and still spans the screen.
    bool fullWidth = size.x <= 0;
    r.anchorMin = {fullWidth ? 0.0f : 0.5f, edge};
    r.anchorMax = {fullWidth ? 1.0f : 0.5f, edge};
    // Pivot and anchor share the edge value, so the strip lies inside the screen, against its
    // edge.
    r.pivot = {0.5f, edge};
    r.sizeDelta = {fullWidth ? 0.0f : size.x, size.y};
    strip.setRect(r);
    // The strip only shows: taps go through it to the game beneath.
    Image& stripImage = strip.add<Image>();
    stripImage.color = {250, 236, 200, 255};
    stripImage.raycastTarget = false;
    Object& text = world_.create("AdBannerCaption", &strip);
    text.setRect(RectLayout::stretched());
    Text& t = text.add<Text>();
    t.setText("Ad  " + std::string(caption));
    t.fontSize = 36;
    strips_.push_back({std::move(owner), root.id()});
    return root.id();
}

void AdStage::tick() {
    std::erase_if(strips_, [this](const Strip& s) {
        if (!s.owner.expired()) return false;
        // The object may have been removed already; its entry is dropped all the same.
        if (Object* o = world_.get(s.object)) world_.remove(*o);
        return true;
    });
}

} // namespace eng::ads
