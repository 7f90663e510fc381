// The store level controller: the list counter drawn at level start, the two labels rewritten
// every frame, the completion steps in the first frame the list is done (once), and 1.5 s later
// the switch to the checkout with the cart moved onto it.
#include "store_test_level.hpp"

#include <functional>
#include <map>
#include <set>

using namespace eng;
using game::HandbagStore;
using storetest::StoreLevelTest;

namespace {

TEST_F(StoreLevelTest, TheCounterIsDrawnFromTwoToNineOverManyLevelStarts) {
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) {
        enterLevel();
        int value = store().taskValue;
        ++seen[value];
        EXPECT_EQ(at("ShoppingPanel/ListBoard/Count").get<Text>()->text(), std::to_string(value));
        leaveLevel();
    }
    std::set<int> values;
    for (auto& [value, count] : seen)
        values.insert(value);
    EXPECT_EQ(values, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(StoreLevelTest, LevelStartKeepsOnlyTheXOfEachAisleEnd) {
    enterLevel();
    EXPECT_EQ(store().pointAPosition, (Vec3{at("ShoppingPanel/PointA").worldPosition().x, 0, 0}));
    EXPECT_EQ(store().pointBPosition, (Vec3{at("ShoppingPanel/PointB").worldPosition().x, 0, 0}));
    EXPECT_NE(at("ShoppingPanel/PointA").worldPosition().y, 0.0f);
}

TEST_F(StoreLevelTest, BothLabelsAreRewrittenEveryFrame) {
    struct Case {
        std::int32_t taskValue, earning;
        const char* count;
        const char* earnings;
    };
    const Case cases[] = {
        {5, 0, "5", "$0.00"},
        {3, 180, "3", "$180.00"},
        {-1, 60, "-1", "$60.00"},
        {7, -60, "7", "$-60.00"},
    };
    enterLevel();
    EXPECT_EQ(at("Earnings").get<Text>()->text(), "$0.00");
    for (const Case& c : cases) {
        store().taskValue = c.taskValue;
        store().earning = c.earning;
        at("Earnings").get<Text>()->setText("scribbled");
        frame();
        EXPECT_EQ(at("ShoppingPanel/ListBoard/Count").get<Text>()->text(), c.count);
        EXPECT_EQ(at("Earnings").get<Text>()->text(), c.earnings);
    }
}

// The amounts stay; the sign, its place and the decimal mark are the language's.
TEST_F(StoreLevelTest, TheEarningsAreWrittenAsTheChosenLanguageWritesMoney) {
    const char* const nbsp = "\u00a0";
    const std::pair<const char*, std::string> cases[] = {
        {"en", "$180.00"},
        {"es", std::string("180,00") + nbsp + "€"},
        {"fr", std::string("180,00") + nbsp + "€"},
        {"de", std::string("180,00") + nbsp + "€"},
        {"pt_BR", std::string("R$") + nbsp + "180,00"},
        {"uk", std::string("180,00") + nbsp + "₴"},
    };
    enterLevel();
    store().earning = 180;
    for (const auto& [language, shown] : cases) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(eng::showLanguage(world, language));
        frame();
        EXPECT_EQ(at("Earnings").get<Text>()->text(), shown);
    }
}

TEST_F(StoreLevelTest, TheLastPickCompletesTheListAndTheCheckoutFollowsAfterOneAndAHalfSeconds) {
    enterLevel();
    store().taskValue = 2;
    for (int pick = 0; pick < 2; ++pick) {
        tap("ShoppingPanel/Shelf/purseButton7");
        runFor(0.3); // the cart item lands in the last of these frames, after its update
        EXPECT_EQ(store().taskValue, 1 - pick);
        EXPECT_TRUE(active("ShoppingPanel/ListBoard"));
        EXPECT_FALSE(active("ShoppingPanel/ListDone"));
        EXPECT_TRUE(shelfButtonWorks(37));
    }

    frame(); // the first frame that sees 0
    EXPECT_FALSE(active("ShoppingPanel/ListBoard"));
    EXPECT_TRUE(active("ShoppingPanel/ListDone"));
    for (int good : kShelf)
        EXPECT_FALSE(shelfButtonWorks(good)) << good;
    std::size_t before = picks().size();
    tap("ShoppingPanel/Shelf/purseButton92"); // a disabled goods button does nothing
    EXPECT_EQ(picks().size(), before);
    EXPECT_EQ(store().userCount, 2);

    runFor(1.5 - 2 * kFrame);
    EXPECT_TRUE(active("ShoppingPanel"));
    EXPECT_FALSE(active("CheckoutPanel"));
    frame();
    EXPECT_FALSE(active("ShoppingPanel"));
    EXPECT_TRUE(active("CheckoutPanel"));
    Object& cart = *store().world().get(store().shoppingCart);
    EXPECT_EQ(cart.parent(), &at("CheckoutPanel/BillingCart"));
    expectNear(cart.worldPosition(), at("CheckoutPanel/BillingCart").worldPosition(), "cart");
    // The cart items travel with the cart onto the checkout.
    EXPECT_EQ(at("CheckoutPanel/BillingCart/Cart/Items").childCount(), 2u);
    EXPECT_TRUE(log.errors.empty());
}

// The phase on the floor: shopping until the frame that sees the list done, scanning from the
// frame that opens the checkout; each announced once.
TEST_F(StoreLevelTest, ThePhaseFollowsTheListAndTheSwitchToTheCheckout) {
    using game::LevelPhase;
    enterLevel();
    std::vector<LevelPhase> seen;
    store().phaseChanged.connect([&](LevelPhase p) { seen.push_back(p); });
    store().taskValue = 1;
    EXPECT_EQ(store().phase(), LevelPhase::Shopping);
    tap("ShoppingPanel/Shelf/purseButton7");
    runFor(0.3);
    EXPECT_EQ(store().phase(), LevelPhase::Shopping); // the pick landed after this frame's update
    frame();
    EXPECT_EQ(store().phase(), LevelPhase::ListDone);
    // Frame by frame: the phase moves on in the frame the checkout opens, not before.
    for (int f = 0; f < 120 && !active("CheckoutPanel"); ++f) {
        EXPECT_EQ(store().phase(), LevelPhase::ListDone);
        frame();
    }
    EXPECT_TRUE(active("CheckoutPanel"));
    EXPECT_EQ(store().phase(), LevelPhase::Scanning);
    frames(10);
    EXPECT_EQ(seen, (std::vector<LevelPhase>{LevelPhase::ListDone, LevelPhase::Scanning}));
}

TEST_F(StoreLevelTest, CompletionRunsOnceAndLeavesTheCheckoutAsTheLevelSetsIt) {
    enterLevel();
    store().taskValue = 0;
    frame();
    frames(5);
    EXPECT_EQ(world.pendingTimers(), 1u); // one switch to the checkout is waiting
    runFor(1.5);
    Object& cart = *store().world().get(store().shoppingCart);
    // The final panel takes over and the checkout leaves the cart elsewhere.
    at("CheckoutPanel").setActive(false);
    cart.setWorldPosition({1, 1, 0});
    runFor(3);
    EXPECT_FALSE(active("CheckoutPanel"));
    EXPECT_FALSE(active("ShoppingPanel"));
    expectNear(cart.worldPosition(), {1, 1, 0}, "cart");
    EXPECT_EQ(world.pendingTimers(), 0u);
}

TEST_F(StoreLevelTest, ALevelWithoutGoodsImagesStillCompletes) {
    enterLevel();
    store().GetImages.clear();
    store().taskValue = 0;
    frame();
    runFor(1.5);
    EXPECT_FALSE(active("ShoppingPanel"));
    EXPECT_TRUE(active("CheckoutPanel"));
    for (int good : kShelf)
        EXPECT_TRUE(shelfButtonWorks(good)); // none was on the list to disable
    EXPECT_TRUE(log.errors.empty());
}

// Two picks landing in the same frame take the counter from 1 to -1: no frame sees 0, and the
// list counts as done all the same.
TEST_F(StoreLevelTest, TwoPicksLandingInOneFramePastZeroStillCompleteOnce) {
    enterLevel();
    store().taskValue = 1;
    press(7);
    press(92);
    runFor(0.3);
    EXPECT_EQ(store().taskValue, -1);
    EXPECT_TRUE(active("ShoppingPanel/ListBoard"));
    frame();
    EXPECT_EQ(at("ShoppingPanel/ListBoard/Count").get<Text>()->text(), "-1");
    EXPECT_FALSE(active("ShoppingPanel/ListBoard"));
    EXPECT_TRUE(active("ShoppingPanel/ListDone"));
    EXPECT_FALSE(shelfButtonWorks(7));
    frames(10);
    EXPECT_EQ(world.pendingTimers(), 1u);
    runFor(1.5);
    EXPECT_TRUE(active("CheckoutPanel"));
    EXPECT_EQ(store().world().get(store().shoppingCart)->parent(),
              &at("CheckoutPanel/BillingCart"));
    EXPECT_EQ(world.pendingTimers(), 0u);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(StoreLevelTest, TheListIsDoneWhenItsCounterIsZeroOrBelowAndNotBefore) {
    struct Case {
        std::int32_t counter;
        bool done;
    };
    const Case cases[] = {{2, false}, {1, false}, {0, true}, {-1, true}, {-7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        enterLevel();
        store().taskValue = c.counter;
        frame();
        EXPECT_EQ(active("ShoppingPanel/ListDone"), c.done);
        EXPECT_EQ(active("ShoppingPanel/ListBoard"), !c.done);
        EXPECT_EQ(shelfButtonWorks(37), !c.done);
        runFor(1.5);
        EXPECT_EQ(active("CheckoutPanel"), c.done);
        EXPECT_EQ(active("ShoppingPanel"), !c.done);
        EXPECT_EQ(world.pendingTimers(), 0u);
        EXPECT_TRUE(log.errors.empty());
        leaveLevel();
    }
}

TEST_F(StoreLevelTest, MissingPartsStopTheStepThatNeedsThem) {
    struct Case {
        const char* name;
        std::function<void(HandbagStore&)> breakIt; // before the level's first frame
        bool listDone;                              // in the first frames at 0
        bool checkout;                              // 1.5 s later
        const char* error;
        bool everyFrame; // the error comes back each frame rather than once
    };
    const Case cases[] = {
        // Level start stops before the draw: the counter stays 0 and the list is done at once.
        {"no pointA", [](HandbagStore& s) { s.pointA = {}; }, true, true, "pointA is missing",
         false},
        {"no pointB", [](HandbagStore& s) { s.pointB = {}; }, true, true, "pointB is missing",
         false},
        // The frame stops before the completion test, so the level never completes.
        {"no earnings label", [](HandbagStore& s) { s.GetText = {}; }, false, false,
         "GetText is missing", true},
        {"a goods image without a button",
         [](HandbagStore& s) { s.GetImages.push_back(s.tasktext); }, true, false,
         "HandbagStore.update: GetImages[3] has no Button", false},
        {"no shopping panel", [](HandbagStore& s) { s.shoppingPanel = {}; }, true, false,
         "HandbagStore.routine: shoppingPanel is missing", false},
        // The panels switched before the cart was missed.
        {"no billing cart", [](HandbagStore& s) { s.billingCart = {}; }, true, true,
         "HandbagStore.routine: billingCart is missing", false},
    };
    for (const Case& c : cases) {
        log.errors.clear();
        level = &world.instantiate(*levelTemplate);
        c.breakIt(store());
        frame();
        store().taskValue = 0;
        frames(3);
        EXPECT_EQ(!active("ShoppingPanel/ListBoard"), c.listDone) << c.name;
        runFor(1.5);
        EXPECT_EQ(active("CheckoutPanel"), c.checkout) << c.name;
        if (c.everyFrame)
            EXPECT_GT(log.count(c.error), 90u) << c.name;
        else // nothing is retried
            EXPECT_EQ(log.count(c.error), 1u) << c.name;
        EXPECT_EQ(log.errors.size(), log.count(c.error)) << c.name;
        leaveLevel();
    }
}

TEST_F(StoreLevelTest, InstanceFindsTheActiveControllerOfTheLevelNowShown) {
    enterLevel();
    HandbagStore* first = &store();
    EXPECT_EQ(&HandbagStore::instance(world), first);
    leaveLevel();
    EXPECT_THROW(HandbagStore::instance(world), CallbackError);
    enterLevel();
    EXPECT_EQ(&HandbagStore::instance(world), &store());
    leaveLevel();
    enterLevel();
    at("Controller").setActive(false);
    EXPECT_THROW(HandbagStore::instance(world), CallbackError);
    at("Controller").setActive(true);
    EXPECT_EQ(&HandbagStore::instance(world), &store());
}

} // namespace
