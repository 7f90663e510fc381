// ApplicatorListener: makes its object follow the finger at the checkout and puts it back where
// the drag began when the finger lifts. It sits on every checkout item (the cart copies of the
// goods) and on the payment card. Contacts are told apart by names alone, the dragged object's
// own and the other body's:
// - an item on the scanner is scanned: 1.5 s later it lands in the holder of scanned items and
//   earns 60;
// - an item on the shopping bag is bagged: 1 s later it counts, and 1 s after that the level
//   checks whether the home button can show;
// - the card on the terminal starts the terminal's animation and shows the keypad.
// Nothing records that an item was scanned or bagged: every contact that begins acts again.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Checkout item names: the cart copy of good N is "p" N "Image(Clone)", except that good 58's
// template carries a blank at the end of its name, so its copy is "p58Image (Clone)".
std::string checkoutItemName(int good);
// The good whose checkout item has this exact name, or 0 for any other name.
int checkoutItemNumber(std::string_view name);

class ApplicatorListener : public eng::ComponentOf<ApplicatorListener> {
  public:
    static constexpr const char* kTypeName = "ApplicatorListener";
    static constexpr const char* kCard = "cardImage";
    static constexpr const char* kScanner = "scannerImage";
    static constexpr const char* kShoppingBag = "shoppingbagImage";
    static constexpr const char* kTerminal = "terminal (1)";
    static constexpr double kScanSeconds = 1.5;
    static constexpr double kBagSeconds = 1.0;
    static constexpr std::int32_t kScanEarning = 60;
    static constexpr eng::Vec3 kScannedPoint{3, 0.5f, 0}; // where every scanned item lands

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
    eng::Vec2 anchorPos{}; // anchored position when the current drag began

  public:
    eng::ObjectId particle;
    eng::ObjectId obj; // on the card: whose animation player the terminal switches on

    void start() override;
    bool handlesDrag() const override { return true; }
    void onBeginDrag() override;
    void onDrag() override;
    void onEndDrag() override;
    void onContactBegin(eng::Object& other) override;

    eng::Routine wait();  // the scanner's follow-up
    eng::Routine wait1(); // the bag's follow-up
    // Copies `part` at (point.x, point.y, 0) at the top level of the scene.
    void showparticle(eng::ObjectId part, eng::Vec2 point);
};

} // namespace game
