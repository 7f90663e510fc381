// The hand hint follows the level from step to step and never stays on one that is done: the
// next cart item over to the scanner, the payment choice, the next coin, the card onto the
// terminal, a key and then enter, the next paid item into the bag, and home.
#include "checkout_level.hpp"
#include "game/checkout/hand_hint.hpp"

namespace checkout_test {
namespace {

class HandHintTest : public CheckoutLevel {
  protected:
    HandHintTest() { addHint(); }
    void addHint() {
        Object& o = box(level(), "Hint", {0, 0}, {100, 100});
        o.add<Image>();
        HandHint& h = o.add<HandHint>();
        h.level = at("Controller").id();
        h.scanner = at("CheckoutPanel/scannerImage").id();
        h.bag = at("shoppingbagImage").id();
        h.cashButton = at("CheckoutPanel/PaymentSelection/cashbtn").id();
        h.cardButton = at("CheckoutPanel/PaymentSelection/cardbtn").id();
        h.card = at("CheckoutPanel/TerminalPad/cardImage").id();
        h.terminal = at("CheckoutPanel/TerminalPad/terminal (1)").id();
        h.digitKey = at("CheckoutPanel/TerminalPad/KeyPad/1").id();
        h.enterKey = at("CheckoutPanel/TerminalPad/KeyPad/enter").id();
        for (int c = 1; c <= 3; ++c)
            h.coins.push_back(at("CheckoutPanel/CashPad/coin" + std::to_string(c)).id());
        frame();
    }
    HandHint& hint() { return *at("Hint").get<HandHint>(); }
    // What the hand points at, by name: "item > target" for a drag, "target" for a tap.
    std::string pointsAt() {
        HandHint::Plan p = hint().plan();
        const Object* from = world.get(p.from);
        const Object* to = world.get(p.to);
        if (!from) return "";
        return to ? from->name + " > " + to->name : from->name;
    }
    bool handShown() { return at("Hint").get<Image>()->color.a > 0; }
};

TEST_F(HandHintTest, CashRouteFromTheCartToHome) {
    store().userCount = 2;
    Object& first = addItem(1);
    Object& second = addItem(2);
    frame();
    EXPECT_EQ(pointsAt(), "p1Image(Clone) > scannerImage");
    run(0.5); // part way along the slide the hand is visible
    EXPECT_TRUE(handShown());
    scan(first);
    EXPECT_EQ(pointsAt(), "p2Image(Clone) > scannerImage");
    scan(second);
    frame();
    EXPECT_EQ(pointsAt(), ""); // both scanning: nothing to do but wait
    EXPECT_FALSE(handShown());
    run(1.6);
    ASSERT_TRUE(at("CheckoutPanel/PaymentSelection").activeSelf());
    std::string choice = pointsAt();
    EXPECT_TRUE(choice == "cashbtn" || choice == "cardbtn") << choice;
    tap(at("CheckoutPanel/PaymentSelection/cashbtn"));
    frame();
    // The next coin not yet paid, whichever was tapped.
    EXPECT_EQ(pointsAt(), "coin1");
    tap(at("CheckoutPanel/CashPad/coin2"));
    EXPECT_EQ(pointsAt(), "coin1");
    tap(at("CheckoutPanel/CashPad/coin1"));
    EXPECT_EQ(pointsAt(), "coin3");
    store().cashCount = 9;
    tap(at("CheckoutPanel/CashPad/coin3"));
    frame();
    EXPECT_EQ(pointsAt(), ""); // paid: the tick shows, the hand waits for the final panel
    run(2.1);
    ASSERT_TRUE(at("FinalPanel").activeSelf());
    EXPECT_EQ(pointsAt(), "p1Image(Clone) > shoppingbagImage");
    bag(first);
    EXPECT_EQ(pointsAt(), "p2Image(Clone) > shoppingbagImage");
    bag(second);
    EXPECT_EQ(pointsAt(), ""); // both in the bag, the home button is on its way
    run(2.1);
    EXPECT_EQ(pointsAt(), "homebtn");
    EXPECT_TRUE(handShown());
}

TEST_F(HandHintTest, CardRouteTheCardThenAKeyThenEnter) {
    store().GoForPayment();
    tap(at("CheckoutPanel/PaymentSelection/cardbtn"));
    frame();
    EXPECT_EQ(pointsAt(), "cardImage > terminal (1)");
    drag(at("CheckoutPanel/TerminalPad/cardImage"), screenOf(kTerminalAt));
    EXPECT_EQ(pointsAt(), "1");
    tap(at("CheckoutPanel/TerminalPad/KeyPad/5"));
    EXPECT_EQ(pointsAt(), "enter");
    tap(at("CheckoutPanel/TerminalPad/KeyPad/clear"));
    EXPECT_EQ(pointsAt(), "1"); // nothing typed again
    tap(at("CheckoutPanel/TerminalPad/KeyPad/2"));
    tap(at("CheckoutPanel/TerminalPad/KeyPad/enter"));
    frame();
    EXPECT_EQ(pointsAt(), "");
    EXPECT_FALSE(handShown());
}

// An item the finger holds, or one gliding home, is not the next thing to point at.
TEST_F(HandHintTest, AHeldOrGlidingItemIsSkipped) {
    Object& first = addItem(1);
    addItem(2);
    frame();
    drag(first, screenOf(kEmptyFloor), false);
    EXPECT_EQ(pointsAt(), "p2Image(Clone) > scannerImage");
    release(screenOf(kEmptyFloor));
    EXPECT_EQ(pointsAt(), "p2Image(Clone) > scannerImage");
    settle();
    EXPECT_EQ(pointsAt(), "p1Image(Clone) > scannerImage");
}

} // namespace
} // namespace checkout_test

namespace checkout_test {
namespace {

// On the shopping floor the hand points at a good in view, any one of them, and at the walk
// arrow when none is; once the list is done it leaves the goods alone.
TEST(HandHintFloor, AGoodInViewElseTheArrowThatLeadsToOne) {
    Services services;
    World world{services};
    Object& level = world.create("Level");
    HandbagStore& store = level.add<HandbagStore>();
    Object& floor = world.create("shoppingPanel", &level);
    store.shoppingPanel = floor.id();
    auto good = [&](const char* name, float x) -> Object& {
        Object& g = world.create(name, &floor);
        g.setLocalPosition({x, 0, 0});
        g.add<Button>();
        store.GetImages.push_back(g.id());
        return g;
    };
    Object& near = good("purseButton1", -2);
    Object& far = good("purseButton2", 30); // off the screen's right edge
    Object& next = world.create("nextbtn", &floor);
    Object& prev = world.create("prevbtn", &floor);
    store.nextbtn = next.id();
    store.prevbtn = prev.id();
    Object& hand = world.create("Hint", &level);
    hand.add<Image>();
    HandHint& hint = hand.add<HandHint>();
    hint.level = level.id();

    EXPECT_EQ(hint.plan().from, near.id());
    EXPECT_FALSE(hint.plan().to);
    near.get<Button>()->setInteractable(false);
    EXPECT_EQ(hint.plan().from, next.id()); // the only good left lies further along
    next.setActive(false);
    EXPECT_EQ(hint.plan().from, prev.id());
    far.setLocalPosition({3, 0, 0});
    EXPECT_EQ(hint.plan().from, far.id());
    floor.setActive(false);
    EXPECT_FALSE(hint.plan().from);
}

} // namespace
} // namespace checkout_test
