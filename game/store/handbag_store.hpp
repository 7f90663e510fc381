// HandbagStore: the controller of a store level. One class serves all ten stores; each level
// template carries its own with its goods, panels and texts. The step the level is at is one
// value, phase() (see level_phase.hpp), which only the level's own methods move on, each
// together with the authored panels it switches; the hint, the bot, the checkout and the
// autoplay's stuck check read it.
//
// The behaviour lives in one file per subsystem: handbag_store.cpp (level start, every frame,
// the switch to the checkout), item_picking.cpp, aisle_walking.cpp, and in checkout/
// payment_flow.cpp and shell/level_completion.cpp.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/store/level_phase.hpp"
#include "game/text/money_text.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

class HandbagStore : public eng::ComponentOf<HandbagStore> {
  public:
    static constexpr const char* kTypeName = "HandbagStore";
    static constexpr int kGoods = 92;
    static void describe(eng::Fields<HandbagStore>& f);
    static const eng::MethodTable& methodTable();

    // Authored references, in declaration order.
    eng::CompList<eng::Image> GetImages; // the goods buttons' images
    eng::ObjectId bagExactPoint;         // drop point 1: pick copies, and cart items k = 1
    eng::ObjectId bagExactPoint2;
    eng::ObjectId bagExactPoint3;
    eng::ObjectId bagExactPoint4;
    eng::ObjectId bagExactPoint5;
    eng::ObjectId bagExactPoint6;
    eng::ObjectId cartParent;         // parent of the pick copies
    eng::ObjectId cartParent1;        // parent of the cart items (the checkout cart, ShoppingCart)
    eng::ObjectId pointA;             // aisle end of a walk-forward step
    eng::ObjectId pointB;             // aisle end of a walk-back step
    eng::CompRef<eng::Text> taskText; // the shopping-list counter
    eng::CompRef<eng::Text> GetText;  // the earnings, "$180.00"
    bool isRight = true;              // walking works while set
    float speed = 0;                  // largest distance of one walk step, world units

    // Level state. taskValue, userCount and the two end positions are the level's own.
    eng::Vec3 pointAPosition{};
    eng::Vec3 pointBPosition{};
    std::int32_t taskValue = 0; // goods still to put in the cart
    std::int32_t earning = 0;   // 60 for each scanned item
    // The most a level may start with: far below where scanning could overflow it.
    static constexpr std::int32_t kMaxStartEarning = 1000000;
    std::int32_t cashCount = 0; // coins paid
    std::int32_t itemCount = 0; // items in the bag, each counted once
    std::int32_t userCount = 0; // goods picked

    eng::ObjectId scroll; // the aisle strip
    eng::ObjectId shoppingPanel;
    eng::ObjectId checkoutPanel;
    eng::ObjectId shoppingCart; // the cart on the shopping floor
    eng::ObjectId billingCart;  // its holder on the checkout
    eng::ObjectId tasktext;     // the shopping-list display
    eng::ObjectId finaltext;    // "the list is done"
    eng::ObjectId character;    // the shopper
    eng::ObjectId prevbtn;      // the walk-back control
    eng::ObjectId GetObject;    // holder of scanned items
    eng::ObjectId ShoppingCart; // at the checkout: its children are the items still to scan
    eng::ObjectId finalPanel;
    eng::ObjectId _charac;
    eng::ObjectId paymentSelection;
    eng::ObjectId OnCash;
    eng::ObjectId OnTerminal;
    eng::ObjectId keyPad;
    // The checkout's fixed parts: what a dragged item or the card counts a touch on.
    eng::ObjectId scanner;
    eng::ObjectId shoppingBag;
    eng::ObjectId card;
    eng::ObjectId terminal;
    eng::ObjectId homebtn;
    std::vector<eng::ObjectId> bag;     // pick templates: entry N - 1 is good N
    std::vector<eng::ObjectId> cartbag; // cart-item templates: entry N - 1 is good N
    eng::ObjectId nextbtn;              // the walk-forward control (optional)

    static HandbagStore& instance(eng::World& world);

    LevelPhase phase() const { return phase_; }
    Payment payment() const { return payment_; } // the pad chosen; None before the choice
    // Raised with the new phase each time it moves on.
    eng::Signal<LevelPhase> phaseChanged;
    // Raised when a picked good lands in the cart, and when a checkout item starts its scan.
    eng::Signal<> goodLanded;
    eng::Signal<> scanStarted;

    // Level start, every frame, and the switch to the checkout 1.5 s after the list is done.
    void start() override;
    void update() override;
    eng::Routine wait();
    // The switch from the shopping floor to the checkout: the cart comes along.
    void openCheckout();

    // Picking goods into the cart (item_picking.cpp): good N's button calls OnBagsButtons(N).
    void OnBagsButtons(int good);
    void waitforCartbag(int good);    // bound as waitforCartbag1 … waitforCartbag92
    static int dropPointOf(int good); // k(N): which of the six drop points good N lands on
    // The good whose cart item (a copy of its cartbag template, named as the template is with
    // "(Clone)" after it) has this exact name, or 0 for any other name.
    int goodOfCheckoutItem(std::string_view name) const;

    // Walking the aisle (aisle_walking.cpp).
    void MoveForward();
    void MoveBackward();

    // Payment flow and final panel (checkout/payment_flow.cpp).
    void GoForPayment();
    void GoForFinal();
    void AppearHomebtn();
    // Counts a checkout item in the bag; an item counts once however often it arrives.
    void putInBag(eng::ObjectId item);
    bool listDone() const { return phase_ >= LevelPhase::ListDone; }
    // The checkout items counted in the bag, in the order they arrived.
    const std::vector<eng::ObjectId>& bagged() const { return inBag_; }
    void onCashbtn();
    void onCardbtn();

    // Home buttons (shell/level_completion.cpp): store k (1 … 10) is bound as onhomebtn for
    // k = 1 and onhomebtn1 … onhomebtn9 for k = 2 … 10.
    void onhomebtn(int store);

  private:
    // Copies `source` at `worldPosition` under `parent` (keeping that world position) at
    // scale 1: how both the pick copy and the cart item are placed.
    eng::Object& placeCopy(const eng::Object& source, eng::Vec3 worldPosition, eng::ObjectId parent,
                           const char* parentName);
    eng::ObjectId dropPoint(int k) const; // bagExactPoint … bagExactPoint6 for k = 1 … 6
    void playWalk();                      // "characterWalk" on the shopper
    void showWalkArrows();                // each arrow only where a step would move the aisle

    void advanceTo(LevelPhase next); // never back: a late repeat of a step changes nothing

    LevelPhase phase_ = LevelPhase::Shopping;
    Payment payment_ = Payment::None;
    std::vector<eng::ObjectId> inBag_;
    MoneyLabel earningLabel_;
};

} // namespace game
