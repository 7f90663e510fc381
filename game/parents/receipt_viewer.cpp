/*
 * Leafs through a list of receipts that start() reads once, showing the one at index_ on a single
 * card. turn() is the shared path of both arrows: it moves the index, redraws the card and the
 * dots, and starts a slide. update() plays the slide and the wiggle, each with its own clock,
 * where a negative value means it is not running. The slide sets only the position and the wiggle
 * only the rotation, so both can run at once.
 */
#include "game/parents/receipt_viewer.hpp"

#include "engine/core/world.hpp"
#include "engine/tween/ease.hpp"
#include "game/parents/receipt_card.hpp"
#include "game/shell/overlay_screen.hpp"
#include "game/shell/sound_manager.hpp"

#include <cmath>

namespace game {

namespace {

constexpr double kSlideSeconds = 0.3;
constexpr double kWiggleSeconds = 0.45;
constexpr float kSlideDistance = 700; // canvas pixels

void playViewerSound(eng::World& w, const std::string& clip, const char* label) {
    if (auto* sound = w.findFirst<SoundManager>()) sound->PlayEffect(clip, label);
}

} // namespace

void ReceiptViewer::describe(eng::Fields<ReceiptViewer>& f) {
    f.field("card", &ReceiptViewer::card)
        .required()
        .field("dots", &ReceiptViewer::dots)
        .field("dotOn", &ReceiptViewer::dotOn)
        .field("dotOff", &ReceiptViewer::dotOff)
        .clip("pageSound", &ReceiptViewer::pageSound)
        .clip("tapSound", &ReceiptViewer::tapSound);
}

const eng::MethodTable& ReceiptViewer::methodTable() {
    static const eng::MethodTable table = eng::MethodTable()
                                              .add("Next", &ReceiptViewer::Next)
                                              .add("Previous", &ReceiptViewer::Previous)
                                              .add("OnCardTap", &ReceiptViewer::OnCardTap)
                                              .add("Close", &ReceiptViewer::Close)
                                              .dismissing();
    return table;
}

void ReceiptViewer::start() {
    receipts_ = readReceipts(*world().services().prefs);
    // Taken before any slide has moved the card, as each slide ends at this point.
    rest_ = need(card, "card").object().anchoredPosition();
    if (receipts_.empty()) {
        closeOverlayScreen(object()); // nothing on the shelf to see
        // Without this return showCurrent() would index an empty list.
        return;
    }
    showCurrent();
}

void ReceiptViewer::showCurrent() {
    // Needs a list that is not empty and an index inside it; start() and turn() both see to that
    // before calling.
    need(card, "card").show(receipts_[index_]);
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (eng::Object* o = world().get(dots[i])) {
            o->setActive(i < receipts_.size());
            if (auto* image = o->get<eng::Image>()) image->color = i == index_ ? dotOn : dotOff;
        }
}

void ReceiptViewer::turn(int by) {
    if (receipts_.empty()) return;
    playViewerSound(world(), pageSound, "receiptPage");
    const auto n = static_cast<int>(receipts_.size());
    // The remainder keeps the sign in C++, so n is added before the second one: from index 0 of 5,
    // a step of -1 gives -1, then 4.
    index_ = static_cast<std::size_t>(((static_cast<int>(index_) + by) % n + n) % n);
    showCurrent();
    slideFrom_ = by > 0 ? kSlideDistance : -kSlideDistance;
    // An arrow pressed during a slide starts a new one from the full distance.
    slideClock_ = 0;
}

void ReceiptViewer::Next() {
    turn(1);
}

void ReceiptViewer::Previous() {
    turn(-1);
}

void ReceiptViewer::OnCardTap() {
    playViewerSound(world(), tapSound, "receiptTap");
    // A second tap starts the wiggle over at its full swing.
    wiggleClock_ = 0;
}

void ReceiptViewer::Close() {
    if (auto* sound = world().findFirst<SoundManager>()) sound->PlayClickSound();
    closeOverlayScreen(object());
}

void ReceiptViewer::update() {
    eng::Object& o = need(card, "card").object();
    const double dt = world().deltaTime();
    if (slideClock_ >= 0) {
        slideClock_ += dt;
        float k =
            eng::ease(eng::EaseType::OutCubic, static_cast<float>(slideClock_ / kSlideSeconds));
        o.setAnchoredPosition({rest_.x + slideFrom_ * (1 - k), rest_.y});
        if (slideClock_ >= kSlideSeconds) slideClock_ = -1;
    }
    if (wiggleClock_ >= 0) {
        wiggleClock_ += dt;
        // Falls from 1 to 0 over the wiggle; the cap keeps a long frame from making it negative.
        double left = 1 - std::min(1.0, wiggleClock_ / kWiggleSeconds);
        // At most 6 degrees either way, at 40 radians a second: nearly three swings in the 0.45
        // seconds.
        float degrees = static_cast<float>(6 * left * std::sin(wiggleClock_ * 40));
        o.localEuler = {0, 0, degrees};
        if (wiggleClock_ >= kWiggleSeconds) {
            // Sets the card exactly upright, as the last swing may end at a small angle.
            o.localEuler = {0, 0, 0};
            wiggleClock_ = -1;
        }
    }
}

} // namespace game
