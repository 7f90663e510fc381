// Checkout drag and drop on a level built in code: items follow the finger and glide back when
// a drop did nothing, the scanner (once per item, by any route) and the bag (paid goods only,
// each counted once) act on names, the timed follow-ups outlive the drag, and the card on the
// terminal shows the keypad.
#include "checkout_level.hpp"
#include "game/shell/play_settings.hpp"

namespace checkout_test {
namespace {

class CheckoutDrag : public CheckoutLevel {
  protected:
    Object& holder() const { return at("GetObject"); }
    Animator& playerOf(const Object& o) const { return *o.get<Animator>(); }
    Object& scanner() const { return at("CheckoutPanel/scannerImage"); }
    // Opens the card pad from the payment choice (the checkout cart is empty).
    void openCardPad() {
        store().GoForPayment();
        tap(at("CheckoutPanel/PaymentSelection/cardbtn"));
        ASSERT_TRUE(at("CheckoutPanel/TerminalPad").activeSelf());
    }
    Object& card() const { return at("CheckoutPanel/TerminalPad/cardImage"); }
};

TEST_F(CheckoutDrag, AScanSoundsAnimatesAndLandsTheItemOnTheDeskOneAndAHalfSecondsLater) {
    // the seed setting: a scanned item waits in the cart for the scan to end
    ASSERT_EQ(game::playSettingsObject().set(world, "scanToDeskAtOnce", "false"), "");
    Object& first = addItem(1);
    Object& second = addItem(2);
    frame();
    const Vec2 anchored = first.anchoredPosition();

    scan(first);
    EXPECT_EQ(sounds("scanner"), 1u);
    EXPECT_EQ(sounds("notThere"), 0u); // the drop was not wrong: it scanned
    EXPECT_EQ(playerOf(scanner()).currentState(), "scanner");
    EXPECT_TRUE(playerOf(first).isOn());
    EXPECT_EQ(playerOf(first).currentState(), "wobble"); // its authored start, no state chosen
    // The finger lifted before the routine resumed: the item glides back to where it began.
    EXPECT_EQ(first.parent(), &cart());
    settle();
    EXPECT_EQ(first.anchoredPosition(), anchored);

    frames(88 - 16); // 1.5 s after the contact is 90 frames after the drag frame
    EXPECT_EQ(first.parent(), &cart());
    EXPECT_EQ(store().earning, 0);
    frame();
    EXPECT_EQ(first.parent(), &holder());
    EXPECT_FALSE(playerOf(first).isOn());
    EXPECT_EQ(store().earning, 60);
    EXPECT_FALSE(at("CheckoutPanel/PaymentSelection").activeSelf()); // one item still waits
    settle();
    EXPECT_EQ(first.anchoredPosition(), ApplicatorListener::traySlot(0));
    EXPECT_EQ(at("EarningText").get<Text>()->text(), "$60.00");

    scan(second);
    run(1.5);
    EXPECT_EQ(second.parent(), &holder());
    settle();
    // laid out beside the first one, not on top of it
    EXPECT_EQ(second.anchoredPosition(), ApplicatorListener::traySlot(1));
    EXPECT_NE(ApplicatorListener::traySlot(0), ApplicatorListener::traySlot(1));
    EXPECT_EQ(store().earning, 120);
    EXPECT_TRUE(at("CheckoutPanel/PaymentSelection").activeSelf());
    EXPECT_TRUE(journal.errors().empty()) << journal.errors().front();
}

TEST_F(CheckoutDrag, AnItemIsScannedOnceHoweverOftenItCrossesTheScanner) {
    Object& item = addItem(7);
    frame();
    scan(item);
    scan(item); // again while the scan runs
    run(1.5);
    ASSERT_TRUE(at("CheckoutPanel/PaymentSelection").activeSelf());
    tap(at("CheckoutPanel/PaymentSelection/cashbtn"));
    ASSERT_FALSE(at("CheckoutPanel/PaymentSelection").activeSelf());
    settle();

    audio.clear();
    scan(item); // from the desk
    run(1.5);
    EXPECT_EQ(sounds("scanner"), 0u);
    EXPECT_EQ(sounds("notThere"), 1u); // nothing to do there: it glides back
    EXPECT_EQ(store().earning, 60);
    EXPECT_EQ(item.parent(), &holder());
    EXPECT_EQ(item.anchoredPosition(), ApplicatorListener::traySlot(0));
    EXPECT_FALSE(at("CheckoutPanel/PaymentSelection").activeSelf());
    EXPECT_TRUE(at("CheckoutPanel/CashPad").activeSelf());
}

// However the item gets there, in one jump between two frames, or let go on top of it.
TEST_F(CheckoutDrag, PassingOverTheScannerOrDroppingOnItScans) {
    struct Case {
        const char* label;
        std::vector<Vec2> path; // finger moves after the press, one a frame; lifted at the last
    };
    const Case cases[] = {
        {"across it in one move", {kScannerAt + Vec2{300, 0}}},
        {"let go on it in the frame it arrives", {kScannerAt}},
        {"through it and on", {kScannerAt + Vec2{0, -200}, kScannerAt + Vec2{0, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        enterLevel(GameScene::LEVEL0);
        audio.clear();
        Object& item = addItem(3);
        frame();
        world.input().pushPointer({PointerEvent::Kind::Down, screenOf(item)});
        for (std::size_t i = 0; i + 1 < c.path.size(); ++i) {
            world.input().pushPointer({PointerEvent::Kind::Move, screenOf(c.path[i])});
            frame();
        }
        world.input().pushPointer({PointerEvent::Kind::Move, screenOf(c.path.back())});
        world.input().pushPointer({PointerEvent::Kind::Up, screenOf(c.path.back())});
        frame();
        EXPECT_EQ(sounds("scanner"), 1u);
        run(1.6);
        EXPECT_EQ(item.parent(), &holder());
        EXPECT_EQ(store().earning, 60);
    }
}

TEST_F(CheckoutDrag, AScanThatLandsDuringTheDragWaitsForTheFingerThenGlidesToTheDesk) {
    Object& item = addItem(3);
    frame();
    drag(item, screenOf(kScannerAt), false);
    run(1.5);
    ASSERT_EQ(item.parent(), &holder());
    expectNear(item.worldPosition(), worldOf(kScannerAt)); // still under the finger

    moveFinger(screenOf(kEmptyFloor));
    expectNear(item.worldPosition(), worldOf(kEmptyFloor));
    release(screenOf(kEmptyFloor));
    settle();
    EXPECT_EQ(item.parent(), &holder());
    EXPECT_EQ(item.anchoredPosition(), ApplicatorListener::traySlot(0));
    EXPECT_EQ(sounds("notThere"), 0u);
    EXPECT_EQ(store().earning, 60);
}

TEST_F(CheckoutDrag, AWrongDropGlidesBackWithANotThereAtScaleOne) {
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
    const Vec2 dropAt = kEmptyFloor + Vec2{60, -40};
    moveFinger(screenOf(dropAt));
    expectNear(item.worldPosition(), worldOf(dropAt));
    const Vec2 dropped = item.anchoredPosition();

    release(screenOf(dropAt));
    EXPECT_EQ(sounds("notThere"), 1u);
    EXPECT_FALSE(item.get<BoxShape>()->shapeEnabled); // a resting item touches nothing
    // Eased out: past half way at half the time, home at a quarter of a second.
    frames(6);
    Vec2 gone = item.anchoredPosition() - dropped, all = anchored - dropped;
    EXPECT_GT(gone.x / all.x, 0.5f);
    EXPECT_LT(gone.x / all.x, 1.0f);
    settle();
    EXPECT_EQ(item.anchoredPosition(), anchored);
    EXPECT_EQ(item.localScale, (Vec3{1, 1, 1}));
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
    // Each drop did nothing, and says so softly.
    EXPECT_EQ(audio.voices().size(), 3u);
    EXPECT_EQ(sounds("notThere"), 3u);
    EXPECT_FALSE(at("CheckoutPanel/TerminalPad/KeyPad").activeSelf());
    EXPECT_FALSE(playerOf(at("CheckoutPanel/TerminalPad/TerminalGlow")).isOn());
    EXPECT_EQ(item.parent(), &cart());
    EXPECT_EQ(store().itemCount, 0);
    EXPECT_TRUE(journal.errors().empty()) << journal.errors().front();
}

TEST_F(CheckoutDrag, TheBagTakesOnlyPaidGoods) {
    store().userCount = 2;
    Object& item = addItem(9);
    Object& other = addItem(10);
    frame();
    const Vec2 inCart = item.anchoredPosition();
    // Not scanned: back to the cart, and it can still be scanned.
    bag(item);
    EXPECT_EQ(sounds("itemPlaced"), 0u);
    EXPECT_EQ(sounds("notThere"), 1u);
    settle();
    EXPECT_EQ(item.parent(), &cart());
    EXPECT_EQ(item.anchoredPosition(), inCart);
    EXPECT_FALSE(playerOf(item).isOn());
    // Scanned but not paid for: back to the desk.
    scan(item);
    run(1.6);
    bag(item);
    settle();
    EXPECT_EQ(sounds("itemPlaced"), 0u);
    EXPECT_EQ(item.parent(), &holder());
    EXPECT_EQ(item.anchoredPosition(), ApplicatorListener::traySlot(0));
    run(2.5);
    EXPECT_EQ(store().itemCount, 0);

    scanAllAndPay();
    EXPECT_EQ(other.anchoredPosition(), ApplicatorListener::traySlot(1));
    audio.clear();
    bag(item);
    EXPECT_EQ(sounds("itemPlaced"), 1u);
    EXPECT_EQ(sounds("notThere"), 0u);
    EXPECT_EQ(item.parent(), &at("shoppingbagImage")); // in the bag now
    EXPECT_TRUE(playerOf(item).isOn());
    EXPECT_EQ(playerOf(item).currentState(), "shoppingbag");
    frames(58); // 1 s after the contact is 60 frames after the drag frame
    EXPECT_EQ(store().itemCount, 0);
    frame();
    EXPECT_EQ(store().itemCount, 1);
    EXPECT_TRUE(playerOf(item).isOn()); // it stays on
}

// A held item that reaches the bag goes in at once; the finger moving on does not take it out.
TEST_F(CheckoutDrag, AnItemInTheBagStaysThereWhateverTheFingerDoes) {
    store().userCount = 1;
    Object& item = addItem(2);
    frame();
    scanAllAndPay();
    drag(item, screenOf(kBagAt), false);
    ASSERT_EQ(item.parent(), &at("shoppingbagImage"));
    const Vec3 inBag = item.worldPosition();
    moveFinger(screenOf(kEmptyFloor));
    release(screenOf(kEmptyFloor));
    bag(item); // pressed again where it went in
    run(2.1);
    expectNear(item.worldPosition(), inBag);
    EXPECT_EQ(sounds("itemPlaced"), 1u);
    EXPECT_EQ(sounds("notThere"), 0u);
    EXPECT_EQ(store().itemCount, 1);
}

TEST_F(CheckoutDrag, TheHomeButtonShowsWhenEveryBoughtItemIsInTheBagEachCountedOnce) {
    struct Case {
        const char* label;
        std::int32_t picked;
        std::vector<int> bagged; // goods, in the order they reach the bag
        std::int32_t counted;
        bool homeShown;
    };
    const Case cases[] = {
        {"each of two goods once", 2, {1, 2}, 2, true},
        {"one good twice counts once", 2, {1, 1}, 1, false},
        {"short of the goods bought", 3, {1, 2}, 2, false},
        {"all three in another order, one twice", 3, {3, 1, 3, 2}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        enterLevel(GameScene::LEVEL0);
        store().userCount = c.picked;
        std::vector<Object*> items;
        for (int good = 1; good <= c.picked; ++good)
            items.push_back(&addItem(good));
        frame();
        scanAllAndPay();
        for (int good : c.bagged) {
            bag(*items[static_cast<std::size_t>(good - 1)]);
            run(0.3);
        }
        run(2.5);
        EXPECT_EQ(store().itemCount, c.counted);
        EXPECT_EQ(at("homebtn").activeSelf(), c.homeShown);
    }
}

// A checkout item is a copy of one of the level's cart-item templates, by its exact name: good
// 58's template name ends in a blank, so its copy is "p58Image (Clone)".
TEST_F(CheckoutDrag, TheLevelKnowsItsCheckoutItemsByTheirTemplatesNames) {
    struct Case {
        const char* name;
        int good;
    };
    const Case cases[] = {
        {"p1Image(Clone)", 1},    {"p57Image(Clone)", 57},
        {"p58Image (Clone)", 58}, {"p59Image(Clone)", 59},
        {"p92Image(Clone)", 92},  {"p58Image(Clone)", 0},
        {"p1Image (Clone)", 0},   {"p0Image(Clone)", 0},
        {"p93Image(Clone)", 0},   {"P1Image(Clone)", 0},
        {"p1Image", 0},           {"p1Image(Clone)(Clone)", 0},
        {"p01Image(Clone)", 0},   {"cardImage", 0},
        {"(Clone)", 0},           {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store().goodOfCheckoutItem(c.name), c.good) << c.name;
    for (int n = 1; n <= HandbagStore::kGoods; ++n)
        EXPECT_EQ(store().goodOfCheckoutItem(addItem(n).name), n);
}

TEST_F(CheckoutDrag, EveryGoodScansAndBagsWithItsOwnName) {
    const int goods[] = {1, 2, 58, 92};
    for (int good : goods) {
        SCOPED_TRACE(good);
        enterLevel(GameScene::LEVEL0);
        audio.clear();
        Object& item = addItem(good);
        frame();
        ASSERT_EQ(item.name,
                  good == 58 ? "p58Image (Clone)" : "p" + std::to_string(good) + "Image(Clone)");
        scanAllAndPay();
        EXPECT_EQ(item.parent(), &holder());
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

TEST_F(CheckoutDrag, TheCardOnTheTerminalBeepsStartsItsAnimationAndShowsTheKeypad) {
    openCardPad();
    Object& keyPad = at("CheckoutPanel/TerminalPad/KeyPad");
    Animator& glow = playerOf(at("CheckoutPanel/TerminalPad/TerminalGlow"));
    const Vec2 anchored = card().anchoredPosition();
    drag(card(), screenOf(kTerminalAt));
    EXPECT_TRUE(keyPad.activeSelf());
    EXPECT_TRUE(glow.isOn());
    EXPECT_EQ(glow.currentState(), "glow");
    EXPECT_EQ(sounds("cardTap"), 1u);
    settle();
    EXPECT_EQ(card().anchoredPosition(), anchored);

    drag(card(), screenOf(kTerminalAt));
    EXPECT_TRUE(keyPad.activeSelf());
    EXPECT_TRUE(glow.isOn());
    EXPECT_EQ(sounds("cardTap"), 1u); // the keypad was already there
    EXPECT_EQ(sounds("notThere"), 0u);
    EXPECT_TRUE(journal.errors().empty()) << journal.errors().front();
}

TEST_F(CheckoutDrag, AScanWithoutAHolderStopsBeforeTheMoveAndKeepsWhatWasDone) {
    // the seed setting: a scanned item waits in the cart for the scan to end
    ASSERT_EQ(game::playSettingsObject().set(world, "scanToDeskAtOnce", "false"), "");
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

// ---- the default: straight to the desk, and a tap for every drag ----------------------------

TEST_F(CheckoutDrag, AScannedItemGoesStraightToTheDeskAndNeverBackToTheCart) {
    Object& first = addItem(1);
    addItem(2);
    frame();
    scan(first);
    EXPECT_EQ(first.parent(), &holder()); // the moment it is scanned
    EXPECT_EQ(cart().childCount(), 1u);
    settle();
    EXPECT_EQ(first.parent(), &holder());
    EXPECT_EQ(store().earning, 0); // the scan still takes its time
    run(ApplicatorListener::kScanSeconds);
    EXPECT_EQ(first.parent(), &holder());
    EXPECT_EQ(store().earning, 60);
    EXPECT_EQ(sounds("scanner"), 1u);
}

TEST_F(CheckoutDrag, ATappedCartItemRidesOverTheScannerAndIsScannedOnce) {
    Object& item = addItem(1);
    addItem(2);
    frame();
    ApplicatorListener& listener = *item.get<ApplicatorListener>();
    listener.OnTap();
    EXPECT_TRUE(listener.gliding()); // on its way
    run(ApplicatorListener::kRideSeconds + kFrame);
    EXPECT_EQ(sounds("scanner"), 1u);
    EXPECT_EQ(item.parent(), &holder());
    listener.OnTap(); // a second tap: it has been scanned, nowhere to go
    run(ApplicatorListener::kScanSeconds + ApplicatorListener::kRideSeconds);
    EXPECT_EQ(sounds("scanner"), 1u);
    EXPECT_EQ(sounds("notThere"), 1u);
    EXPECT_EQ(store().earning, 60);
    EXPECT_EQ(item.parent(), &holder());
}

TEST_F(CheckoutDrag, APaidItemTappedOnTheDeskRidesIntoTheBagAndAnUnpaidOneStays) {
    Object& item = addItem(1);
    frame();
    scan(item);
    run(ApplicatorListener::kScanSeconds + ApplicatorListener::kGlideSeconds);
    item.get<ApplicatorListener>()->OnTap(); // scanned, not yet paid
    EXPECT_EQ(sounds("notThere"), 1u);
    EXPECT_FALSE(item.get<ApplicatorListener>()->gliding());
    store().GoForFinal();
    item.get<ApplicatorListener>()->OnTap();
    run(ApplicatorListener::kRideSeconds + kFrame);
    EXPECT_EQ(sounds("itemPlaced"), 1u);
    EXPECT_EQ(item.parent(), world.get(store().shoppingBag));
    run(2 * ApplicatorListener::kBagSeconds + kFrame);
    EXPECT_EQ(store().itemCount, 1);
}

TEST_F(CheckoutDrag, TheTappedCardRidesOntoTheTerminalShowsTheKeypadAndComesBack) {
    openCardPad();
    Object& c = card();
    const Vec2 home = c.anchoredPosition();
    c.get<ApplicatorListener>()->OnTap();
    run(ApplicatorListener::kRideSeconds + kFrame);
    EXPECT_TRUE(world.get(store().keyPad)->activeSelf());
    EXPECT_EQ(sounds("cardTap"), 1u);
    EXPECT_EQ(sounds("notThere"), 0u);
    settle();
    EXPECT_EQ(c.anchoredPosition(), home);
    c.get<ApplicatorListener>()->OnTap(); // the keypad is up: nothing more to do with the card
    EXPECT_EQ(sounds("notThere"), 1u);
}

} // namespace
} // namespace checkout_test
