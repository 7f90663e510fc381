// ApplicatorListener: makes its object follow the finger at the checkout. It sits on every
// checkout item (the cart copies of the goods) and on the payment card. Whatever the item
// touches while the finger holds it counts, however it got there (dragged across, or dropped
// on it); the scanner, the shopping bag, the card and the terminal are the level's authored
// references (HandbagStore):
// - an item on the scanner is scanned, once: 1.5 s later it lands on the desk beside the
//   scanner, laid out with the others, and earns 60;
// - a scanned item on the shopping bag, once the goods are paid for (the level's phase is
//   Bagging or later),
//   goes into the bag: 1 s later the bag counts it (each item once), and 1 s after that the
//   level checks whether the home button can show;
// - the card on the terminal beeps, starts the terminal's light and shows the keypad.
// A drop that did nothing glides back to where the item was picked up, with a soft "not
// there"; a drop after a scan or the terminal glides back quietly.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ApplicatorListener : public eng::ComponentOf<ApplicatorListener> {
  public:
    static constexpr const char* kTypeName = "ApplicatorListener";
    static constexpr double kScanSeconds = 1.5;
    static constexpr double kBagSeconds = 1.0;
    static constexpr float kGlideSeconds = 0.25;
    static constexpr std::int32_t kScanEarning = 60;

    // Where the item scanned `index`-th (from 0) waits, relative to the holder of scanned
    // items: rows of five on the desk, the first row at the back.
    static eng::Vec2 traySlot(int index);

    // How far a checkout item has come.
    enum class Stage { InCart, Scanning, Scanned, Bagged };

    static void describe(eng::Fields<ApplicatorListener>& f);

    // Authored call lists; no step of the game raises them.
    std::vector<eng::Call> OnEnterCollider;
    std::vector<eng::Call> OnExitCollider;
    std::vector<eng::Call> OnStayingCollider;
    std::vector<eng::Call> OnBeginDragEnabled;
    std::vector<eng::Call> OnDragEnabled;
    std::vector<eng::Call> OnEndDragEnabled;

  private:
    [[maybe_unused]] bool Collided = false; // no step reads or writes it
    eng::ObjectId layoutRect; // the object itself once it has started, if it has a rectangle
    eng::Vec3 startPosition{};
    eng::Vec3 startRotation{};
    eng::Vec2 anchorPos{}; // where the item belongs under its parent: picked up from, glides to

  public:
    eng::ObjectId particle;
    eng::ObjectId obj; // on the card: whose animation player the terminal switches on

    Stage stage() const { return stage_; }
    bool held() const { return held_; }
    bool gliding() const { return gliding_; }

    void start() override;
    void update() override;
    bool handlesDrag() const override { return true; }
    void onBeginDrag() override;
    void onDrag() override;
    void onEndDrag() override;
    void onContactBegin(eng::Object& other) override;

    eng::Routine wait();  // the scanner's follow-up
    eng::Routine wait1(); // the bag's follow-up
    // Copies `part` at (point.x, point.y, 0) at the top level of the scene.
    void showparticle(eng::ObjectId part, eng::Vec2 point);

  private:
    void followPointer();
    // Everything the item passes over between two of its positions counts as touched.
    void sweep(eng::Vec3 from, eng::Vec3 to);
    void touch(eng::Object& other);
    eng::Object* shownPart(eng::ObjectId part) const; // the object, if it is shown
    void glideHome();

    Stage stage_ = Stage::InCart;
    bool held_ = false;
    bool answered_ = false; // this drag scanned, bagged or reached the terminal
    bool gliding_ = false;
    float glideTime_ = 0;
    eng::Vec2 glideFrom_{};
    eng::Vec3 lastDragPosition_{};
};

} // namespace game
