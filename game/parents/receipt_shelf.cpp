/*
 * Runs the slip's journey as a small state machine. start() decides whether a receipt comes out at
 * all, works out the three points of the path and enters Wait. From there update() takes it
 * through Out, Hold, Away and Bob back to Idle, with clock_ measuring the time in the current
 * phase. A tap on the slip jumps straight to Away. Phases change only through enter(), which also
 * restarts the clock.
 */
#include "game/parents/receipt_shelf.hpp"

#include "engine/ads/ad_clients.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/canvas.hpp"
#include "game/parents/finished_visit.hpp"
#include "game/parents/play_clock.hpp"
#include "game/parents/receipt_card.hpp"
#include "game/shell/overlay_screen.hpp"
#include "game/shell/sound_manager.hpp"

namespace game {

namespace {

// `t` is not clamped on purpose of the path: the OutBack ease goes past 1 for a while, which
// carries the card a little beyond its resting place before it settles.
eng::Vec3 slipLerp(eng::Vec3 a, eng::Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The world height of the screen's real bottom edge under the canvas that shows `o`: lower on
// a screen taller than 16:9.
float screenBottomY(const eng::Object& o) {
    // An object under no canvas falls back to the world's own screen mapping.
    const eng::Canvas* canvas = eng::canvasOf(o);
    const eng::ScreenMapping m = canvas ? canvas->mapping() : eng::screenMapping(o.world());
    return m.screenToWorld({0, m.screen.y}).y;
}

constexpr float kShelfScale = 0.15f;
constexpr float kBobSeconds = 0.4f;

} // namespace

// outSeconds and awaySeconds must be above 0 because update() divides by them; waitSeconds and
// holdSeconds are only compared, so 0 is allowed and skips the pause.
void ReceiptShelf::describe(eng::Fields<ReceiptShelf>& f) {
    f.field("slip", &ReceiptShelf::slip)
        .required()
        .field("shelf", &ReceiptShelf::shelf)
        .required()
        .field("viewer", &ReceiptShelf::viewer)
        .required()
        .clip("printSound", &ReceiptShelf::printSound)
        .field("waitSeconds", &ReceiptShelf::waitSeconds)
        .range(0, 30)
        .field("outSeconds", &ReceiptShelf::outSeconds)
        .above(0, 10)
        .field("holdSeconds", &ReceiptShelf::holdSeconds)
        .range(0, 30)
        .field("awaySeconds", &ReceiptShelf::awaySeconds)
        .above(0, 10);
}

const eng::MethodTable& ReceiptShelf::methodTable() {
    static const eng::MethodTable table = eng::MethodTable()
                                              .add("OnSlipTap", &ReceiptShelf::OnSlipTap)
                                              .add("Open", &ReceiptShelf::Open);
    return table;
}

void ReceiptShelf::start() {
    eng::World& w = world();
    eng::Object& card = need(slip, "slip");
    // The card is hidden before anything else, so the early return below leaves no slip on the
    // screen.
    card.setActive(false);
    showShelf();
    std::optional<Receipt> fresh = takeFreshReceipt(w);
    // Once play time is up the resting screen stands here instead; the receipt is on the shelf.
    if (!fresh || PlayClock::restsNow(w)) return;
    // The first receipt of all brings the shelf with it when it lands.
    if (readReceipts(*w.services().prefs).size() <= 1) need(shelf, "shelf").setActive(false);
    auto* drawn = card.get<ReceiptCard>();
    if (!drawn) eng::fail("slip has no ReceiptCard");
    card.setActive(true);
    drawn->show(*fresh);
    // The authored place is read before the card is moved down to below_; the other way round the
    // slip would come to rest off the screen.
    rest_ = card.worldPosition();
    // Just below the screen's bottom edge, however tall the screen is.
    const float halfHeight = card.rectSize().y * 0.5f * eng::kWorldUnitsPerCanvasPixel;
    below_ = {rest_.x, screenBottomY(card) - halfHeight - 0.2f, rest_.z};
    onShelf_ = need(shelf, "shelf").worldPosition();
    // The flight keeps the card's own depth and takes only x and y from the shelf.
    onShelf_.z = rest_.z;
    card.setWorldPosition(below_);
    enter(Phase::Wait);
}

void ReceiptShelf::enter(Phase phase) {
    phase_ = phase;
    clock_ = 0;
}

void ReceiptShelf::showShelf() {
    need(shelf, "shelf").setActive(!readReceipts(*world().services().prefs).empty());
}

void ReceiptShelf::update() {
    if (phase_ == Phase::Idle) return;
    eng::World& w = world();
    // Under an ad the switch below still runs, but with an unchanged clock, so the card simply
    // stays where it is.
    if (!eng::ads::adClients(w).stage().showing()) clock_ += w.deltaTime();
    eng::Object& card = need(slip, "slip");
    const float t = static_cast<float>(clock_);
    switch (phase_) {
    case Phase::Wait:
        if (t < waitSeconds) return;
        // The phase changes before the sound plays, so the sound is heard once; the card first
        // moves on the next frame.
        enter(Phase::Out);
        if (auto* sound = w.findFirst<SoundManager>())
            sound->PlayEffect(printSound, "receiptPrint");
        return;
    case Phase::Out:
        card.setWorldPosition(
            slipLerp(below_, rest_, eng::ease(eng::EaseType::OutBack, t / outSeconds)));
        if (t >= outSeconds) enter(Phase::Hold);
        return;
    case Phase::Hold:
        if (t >= holdSeconds) enter(Phase::Away);
        return;
    case Phase::Away: {
        float k = eng::ease(eng::EaseType::InOutQuad, t / awaySeconds);
        card.setWorldPosition(slipLerp(rest_, onShelf_, k));
        // The size goes from 1 to kShelfScale: halfway, k = 0.5 gives 1 - 0.85 * 0.5 = 0.575.
        float s = 1 + (kShelfScale - 1) * k;
        card.localScale = {s, s, 1};
        if (t < awaySeconds) return;
        // Hidden first, then put back to full size, so the large card is not seen over the shelf.
        card.setActive(false);
        card.localScale = {1, 1, 1};
        // The shelf was switched off in start() for a first receipt; it has to be back before it
        // bobs.
        showShelf();
        enter(Phase::Bob);
        if (auto* sound = w.findFirst<SoundManager>()) sound->PlayItemPlacedSound();
        return;
    }
    case Phase::Bob: {
        eng::Object& plank = need(shelf, "shelf");
        float s = 1 + 0.15f * eng::ease(eng::EaseType::Punch, t / kBobSeconds);
        plank.localScale = {s, s, 1};
        if (t < kBobSeconds) return;
        // Sets the exact size again, whatever the last eased value was.
        plank.localScale = {1, 1, 1};
        enter(Phase::Idle);
        return;
    }
    case Phase::Idle:
        return;
    }
}

void ReceiptShelf::OnSlipTap() {
    if (auto* sound = world().findFirst<SoundManager>()) sound->PlayClickSound();
    // During Away and Bob a tap only clicks, since entering Away again would restart the flight.
    if (phase_ == Phase::Wait || phase_ == Phase::Out || phase_ == Phase::Hold) {
        // The flight starts from rest_, so it is moved to where the card is now; a slip tapped
        // halfway up leaves from there without a jump.
        rest_ = need(slip, "slip").worldPosition();
        enter(Phase::Away);
    }
}

void ReceiptShelf::Open() {
    eng::World& w = world();
    if (auto* sound = w.findFirst<SoundManager>()) sound->PlayClickSound();
    openOverlayScreen(w, viewer, "viewer");
}

} // namespace game
