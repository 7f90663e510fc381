// Checkout drag and drop on a level built in code: items follow the finger and go back when it
// lifts, the scanner and the bag act on names alone, the timed follow-ups outlive the drag, and
// the card on the terminal shows the keypad.
#include "checkout_level.hpp"

namespace checkout_test {
namespace {

TEST(CheckoutItemNames, OneRuleAndTheBlankOfGood58) {
    struct Case {
        const char* name;
        int good;
    };
    const Case cases[] = {
        {"p1Image(Clone)", 1},   {"p57Image(Clone)", 57}, {"p58Image (Clone)", 58},
        {"p59Image(Clone)", 59}, {"p92Image(Clone)", 92}, {"p58Image(Clone)", 0},
        {"p1Image (Clone)", 0},  {"p0Image(Clone)", 0},   {"p93Image(Clone)", 0},
        {"P1Image(Clone)", 0},   {"p1Image", 0},          {"p1Image(Clone)(Clone)", 0},
        {"p01Image(Clone)", 0},  {"cardImage", 0},        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkoutItemNumber(c.name), c.good) << c.name;
    for (int n = 1; n <= HandbagStore::kGoods; ++n)
        EXPECT_EQ(checkoutItemNumber(checkoutItemName(n)), n);
}

class CheckoutDrag : public CheckoutLevel {
  protected:
    Object& holder() const { return at("CheckoutPanel/GetObject"); }
    Animator& playerOf(const Object& o) const { return *o.get<Animator>(); }
    Object& scanner() const {
        return at(std::string("CheckoutPanel/") + ApplicatorListener::kScanner);
    }
    // Opens the card pad from the payment choice (the checkout cart is empty).
    void openCardPad() {
        store().GoForPayment();
        tap(at("CheckoutPanel/PaymentSelection/cardbtn"));
        ASSERT_TRUE(at("CheckoutPanel/TerminalPad").activeSelf());
    }
    Object& card() const { return at("CheckoutPanel/TerminalPad/cardImage"); }
};

TEST_F(CheckoutDrag, AScanSoundsAnimatesAndLandsTheItemOneAndAHalfSecondsLater) {
    Object& first = addItem(1);
    Object& second = addItem(2);
    frame();
    const Vec2 anchored = first.anchoredPosition();

    scan(first);
    EXPECT_EQ(sounds("scanner"), 1u);
    EXPECT_EQ(playerOf(scanner()).currentState(), "scanner");
    EXPECT_TRUE(playerOf(first).isOn());
    EXPECT_EQ(playerOf(first).currentState(), "wobble"); // its authored start, no state chosen
    // The finger lifted before the routine resumed: the item is back where its drag began.
    EXPECT_EQ(first.parent(), &cart());
    EXPECT_EQ(first.anchoredPosition(), anchored);

    frames(88); // 1.5 s after the contact is 90 frames after the drag frame
    EXPECT_EQ(first.parent(), &cart());
    EXPECT_EQ(store().earning, 0);
    frame();
    EXPECT_EQ(first.parent(), &holder());
    expectNear(first.worldPosition(), {3, 0.5f, 0});
    EXPECT_FALSE(playerOf(first).isOn());
    EXPECT_EQ(store().earning, 60);
    EXPECT_FALSE(at("CheckoutPanel/PaymentSelection").activeSelf()); // one item still waits
    frame();
    EXPECT_EQ(at("EarningText").get<Text>()->text(), "$60.00");

    scan(second);
    run(1.5);
    EXPECT_EQ(second.parent(), &holder());
    expectNear(second.worldPosition(), {3, 0.5f, 0}); // every item lands on the same point
    EXPECT_EQ(store().earning, 120);
    EXPECT_TRUE(at("CheckoutPanel/PaymentSelection").activeSelf());
    EXPECT_TRUE(journal.errors().empty()) << journal.errors().front();
}

TEST_F(CheckoutDrag, AnItemScannedAgainCountsAgainAndReopensThePaymentChoice) {
    Object& item = addItem(7);
    frame();
    scan(item);
    run(1.5);
    ASSERT_TRUE(at("CheckoutPanel/PaymentSelection").activeSelf());
    tap(at("CheckoutPanel/PaymentSelection/cashbtn"));
    ASSERT_FALSE(at("CheckoutPanel/PaymentSelection").activeSelf());

    scan(item); // from the holder of scanned items
    run(1.5);
    EXPECT_EQ(sounds("scanner"), 2u);
    EXPECT_EQ(store().earning, 120);
    EXPECT_EQ(item.parent(), &holder());
    expectNear(item.worldPosition(), {3, 0.5f, 0});
    // On top of the cash pad, which stays open.
    EXPECT_TRUE(at("CheckoutPanel/PaymentSelection").activeSelf());
    EXPECT_TRUE(at("CheckoutPanel/CashPad").activeSelf());
}

TEST_F(CheckoutDrag, AScanThatLandsDuringTheDragIsUndoneOnlyByTheNextMove) {
    Object& item = addItem(3);
    frame();
    const Vec2 anchored = item.anchoredPosition();
    drag(item, screenOf(kScannerAt), false);
    run(1.5);
    ASSERT_EQ(item.parent(), &holder());
    expectNear(item.worldPosition(), {3, 0.5f, 0});

    moveFinger(screenOf(kEmptyFloor));
    expectNear(item.worldPosition(), worldOf(kEmptyFloor));
    release(screenOf(kEmptyFloor));
    // The anchored position saved when the drag began, now under the new parent.
    EXPECT_EQ(item.parent(), &holder());
    EXPECT_EQ(item.anchoredPosition(), anchored);
    EXPECT_EQ(store().earning, 60);
}

TEST_F(CheckoutDrag, TheItemFollowsThePointerAtDepthZeroAndReturnsAtScaleOne) {
    Object& item = addItem(4);
    Vec3 cartAt = cart().localPosition();
    cart().setLocalPosition({cartAt.x, cartAt.y, 2}); // the cart sits deeper than the floor
    item.localScale = {1.4f, 1.4f, 1};
    frame();
    const Vec2 anchored = item.anchoredPosition();
    ASSERT_FALSE(item.get<BoxShape>()->shapeEnabled);

    // Pressed off-centre: the grab point jumps to the pointer at the first move.
    world.input().pushPointer({PointerEvent::Kind::Down, screenOf(item) + Vec2{25, 20}});
    world.input().pushPointer({PointerEvent::Kind::Move, screenOf(kEmptyFloor)});
    frame();
    expectNear(item.worldPosition(), worldOf(kEmptyFloor));
    EXPECT_EQ(item.localScale, (Vec3{1, 1, 1}));
    EXPECT_TRUE(item.get<BoxShape>()->shapeEnabled);
    moveFinger(screenOf(kEmptyFloor + Vec2{60, -40}));
    expectNear(item.worldPosition(), worldOf(kEmptyFloor + Vec2{60, -40}));

    release(screenOf(kEmptyFloor + Vec2{60, -40}));
    EXPECT_EQ(item.anchoredPosition(), anchored);
    EXPECT_EQ(item.localScale, (Vec3{1, 1, 1}));
    EXPECT_TRUE(item.get<BoxShape>()->shapeEnabled); // nothing switches it off again
    EXPECT_EQ(sounds("scanner") + sounds("itemPlaced"), 0u);
}

TEST_F(CheckoutDrag, ObjectsWithOtherNamesStartNothingWhateverTheyTouch) {
    // Copies of these templates are "p58Image(Clone)", "p1Image (Clone)", "P2Image(Clone)" …
    const char* templates[] = {"p58Image", "p1Image ", "P2Image", "p93Image", "p1Image(Clone)"};
    for (const char* t : templates) {
        SCOPED_TRACE(t);
        enterLevel(GameScene::LEVEL0);
        audio.clear();
        bool known = false;
        for (Object* r : world.templateRoots())
            known = known || r->name == t;
        if (!known) itemTemplate(0, t);
        Object& stranger = addItem(0, t);
        frame();
        scan(stranger);
        bag(stranger);
        run(2.5);
        EXPECT_EQ(sounds("scanner") + sounds("itemPlaced"), 0u);
        EXPECT_EQ(stranger.parent(), &cart());
        EXPECT_FALSE(playerOf(stranger).isOn());
        EXPECT_TRUE(playerOf(scanner()).currentState().empty());
        EXPECT_EQ(store().earning, 0);
        EXPECT_EQ(store().itemCount, 0);
    }
    EXPECT_TRUE(journal.errors().empty()) << journal.errors().front();
}

TEST_F(CheckoutDrag, ContactsOutsideTheRulesDoNothing) {
    openCardPad();
    Object& item = addItem(5);
    Object& other = addItem(6);
    other.add<Body>(); // so that two items can touch at all
    other.get<BoxShape>()->shapeEnabled = true;
    frame();
    audio.clear();

    drag(item, screenOf(other));
    drag(card(), screenOf(kScannerAt));
    drag(card(), screenOf(kBagAt));
    run(2.5);
    EXPECT_TRUE(audio.voices().empty());
    EXPECT_FALSE(at("CheckoutPanel/TerminalPad/KeyPad").activeSelf());
    EXPECT_FALSE(playerOf(at("CheckoutPanel/TerminalPad/TerminalGlow")).isOn());
    EXPECT_EQ(item.parent(), &cart());
    EXPECT_EQ(store().itemCount, 0);
    EXPECT_TRUE(journal.errors().empty()) << journal.errors().front();
}

TEST_F(CheckoutDrag, TheBagCountsEveryContactAfterASecondAndChecksASecondLater) {
    store().userCount = 1;
    Object& item = addItem(9);
    frame();
    // Before any scan, and held over the bag for half a second: one contact, counted once.
    drag(item, screenOf(kBagAt), false);
    EXPECT_EQ(sounds("itemPlaced"), 1u);
    EXPECT_TRUE(playerOf(item).isOn());
    EXPECT_EQ(playerOf(item).currentState(), "shoppingbag");
    frames(29);
    release(screenOf(kBagAt));
    EXPECT_EQ(sounds("itemPlaced"), 1u);
    frames(29); // 1 s after the contact is 60 frames after the drag frame
    EXPECT_EQ(store().itemCount, 0);
    frame();
    EXPECT_EQ(store().itemCount, 1);
    frames(59);
    EXPECT_FALSE(at("homebtn").activeSelf());
    frame();
    EXPECT_TRUE(at("homebtn").activeSelf());
    EXPECT_TRUE(playerOf(item).isOn()); // it stays on
}

TEST_F(CheckoutDrag, TheHomeButtonShowsOnlyWhenACheckFindsTheCountsEqual) {
    struct Bagging {
        int good;
        double thenWait; // seconds before the next contact
    };
    struct Case {
        const char* label;
        std::int32_t picked;
        std::vector<Bagging> contacts;
        std::int32_t counted;
        bool homeShown;
    };
    const Case cases[] = {
        {"each of two goods once", 2, {{1, 0.5}, {2, 0}}, 2, true},
        {"one good twice counts 2", 2, {{1, 2.5}, {1, 0}}, 2, true},
        {"short of the goods picked", 3, {{1, 0}, {2, 0}}, 2, false},
        // The second contact is counted before the first check: 2 against 1, never equal.
        {"the count passes the goods picked", 1, {{1, 0.2}, {1, 0}}, 2, false},
        {"a fourth count keeps the button", 3, {{1, 0}, {2, 0}, {3, 3}, {1, 0}}, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        enterLevel(GameScene::LEVEL0);
        store().userCount = c.picked;
        std::vector<Object*> items;
        for (int good = 1; good <= 3; ++good)
            items.push_back(&addItem(good));
        frame();
        for (const Bagging& b : c.contacts) {
            bag(*items[static_cast<std::size_t>(b.good - 1)]);
            run(b.thenWait);
        }
        run(2.5);
        EXPECT_EQ(store().itemCount, c.counted);
        EXPECT_EQ(at("homebtn").activeSelf(), c.homeShown);
    }
}

TEST_F(CheckoutDrag, EveryGoodScansAndBagsWithItsOwnName) {
    const int goods[] = {1, 2, 58, 92};
    for (int good : goods) {
        SCOPED_TRACE(good);
        enterLevel(GameScene::LEVEL0);
        audio.clear();
        Object& item = addItem(good);
        frame();
        ASSERT_EQ(item.name, checkoutItemName(good));
        scan(item);
        run(1.5);
        EXPECT_EQ(item.parent(), &at("CheckoutPanel/GetObject"));
        bag(item);
        // Good 1 switches its player on before choosing the state, the others after; here
        // both end playing the bag state.
        EXPECT_TRUE(playerOf(item).isOn());
        EXPECT_EQ(playerOf(item).currentState(), "shoppingbag");
        run(1);
        EXPECT_EQ(sounds("scanner"), 1u);
        EXPECT_EQ(sounds("itemPlaced"), 1u);
        EXPECT_EQ(store().earning, 60);
        EXPECT_EQ(store().itemCount, 1);
    }
}

TEST_F(CheckoutDrag, TheCardOnTheTerminalStartsItsAnimationAndShowsTheKeypadEveryTime) {
    openCardPad();
    Object& keyPad = at("CheckoutPanel/TerminalPad/KeyPad");
    Animator& glow = playerOf(at("CheckoutPanel/TerminalPad/TerminalGlow"));
    const Vec2 anchored = card().anchoredPosition();
    drag(card(), screenOf(kTerminalAt));
    EXPECT_TRUE(keyPad.activeSelf());
    EXPECT_TRUE(glow.isOn());
    EXPECT_EQ(glow.currentState(), "glow");
    EXPECT_EQ(card().anchoredPosition(), anchored);

    drag(card(), screenOf(kTerminalAt));
    EXPECT_TRUE(keyPad.activeSelf());
    EXPECT_TRUE(glow.isOn());
    EXPECT_TRUE(journal.errors().empty()) << journal.errors().front();
}

TEST_F(CheckoutDrag, AScanWithoutAHolderStopsBeforeTheMoveAndKeepsWhatWasDone) {
    Object& item = addItem(1);
    frame();
    store().GetObject = {};
    scan(item);
    run(1.5);
    EXPECT_FALSE(playerOf(item).isOn()); // switched off before the move failed
    EXPECT_EQ(item.parent(), &cart());
    EXPECT_EQ(store().earning, 0);
    ASSERT_EQ(journal.errors().size(), 1u);
    EXPECT_NE(journal.errors()[0].find("ApplicatorListener.routine: GetObject is missing"),
              std::string::npos)
        << journal.errors()[0];
}

} // namespace
} // namespace checkout_test
