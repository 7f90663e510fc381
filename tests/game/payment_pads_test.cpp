// The cash and card pads, tapped through the real input path: ten coin taps in all complete the
// cash payment once; the keypad types up to five digits after a dollar sign, clear starts a new
// amount, enter thanks the player and stills every key; a finished payment shows its tick with
// a happy sound, and 2 s later the final panel opens.
#include "checkout_level.hpp"

namespace checkout_test {
namespace {

class PaymentPads : public CheckoutLevel {
  protected:
    void openPad(const char* button) {
        store().GoForPayment();
        tap(at(std::string("CheckoutPanel/PaymentSelection/") + button));
    }
    Object& coin(int n) const { return at("CheckoutPanel/CashPad/coin" + std::to_string(n)); }
    Object& key(const std::string& name) const {
        return at("CheckoutPanel/TerminalPad/KeyPad/" + name);
    }
    const std::string& display() const {
        return at("CheckoutPanel/TerminalPad/Display").get<Text>()->text();
    }
    // The card pad with its keypad shown, as the card on the terminal leaves it.
    void openKeypad() {
        openPad("cardbtn");
        drag(at("CheckoutPanel/TerminalPad/cardImage"), screenOf(kTerminalAt));
        ASSERT_TRUE(at("CheckoutPanel/TerminalPad/KeyPad").activeSelf());
        audio.clear();
    }
    bool finalShown() const { return at("FinalPanel").activeSelf(); }
};

TEST_F(PaymentPads, TenTapsOverSeveralCoinsCompleteTheCashPaymentTwoSecondsLater) {
    openPad("cashbtn");
    audio.clear();
    const int taps[] = {1, 1, 1, 1, 2, 2, 2, 3, 3};
    for (int c : taps)
        tap(coin(c));
    EXPECT_EQ(store().cashCount, 9);
    for (int c = 1; c <= 3; ++c)
        EXPECT_TRUE(coin(c).get<Animator>()->isOn()) << c;
    run(3);
    EXPECT_FALSE(finalShown()); // nine are not enough, however long one waits

    EXPECT_FALSE(at("CheckoutPanel/CashPad/Paid").activeSelf());
    tap(coin(3));
    EXPECT_EQ(store().cashCount, 10);
    EXPECT_EQ(sounds("coin"), 10u);
    EXPECT_EQ(sounds("paid"), 1u);
    EXPECT_TRUE(at("CheckoutPanel/CashPad/Paid").activeSelf()); // not an empty pad
    frames(119); // 2 s after the tap is 120 frames after the tap's frame
    EXPECT_FALSE(finalShown());
    frame();
    EXPECT_TRUE(finalShown());
    EXPECT_FALSE(at("CheckoutPanel").activeSelf());
    EXPECT_FALSE(at("CheckoutPanel/CashPad").activeSelf());
}

TEST_F(PaymentPads, TapsBeyondTheTenthCountButCompleteNothingMore) {
    openPad("cashbtn");
    audio.clear();
    for (int i = 0; i < 12; ++i)
        tap(coin(1 + i % 3));
    EXPECT_EQ(store().cashCount, 12);
    EXPECT_EQ(sounds("coin"), 12u);
    frames(117); // the tenth tap was two frames ago
    ASSERT_FALSE(finalShown());
    frame();
    ASSERT_TRUE(finalShown());
    // A completion by the eleventh tap would close the checkout again a frame later.
    at("CheckoutPanel").setActive(true);
    frames(5);
    EXPECT_TRUE(at("CheckoutPanel").activeSelf());
}

TEST_F(PaymentPads, TheDisplayShowsWhatWasTypedSinceTheLastClear) {
    struct Case {
        std::vector<const char*> keys;
        const char* shows;
    };
    const Case cases[] = {
        {{"1", "2", "5"}, "$125"},
        {{"clear"}, "$0"},
        {{"clear", "5"}, "$5"},
        {{"1", "clear", "2"}, "$2"},
        {{"5", "5", "5", "5"}, "$5555"},
        // five digits fill the display; a sixth answers "not there" and changes nothing
        {{"1", "2", "5", "5", "1", "2"}, "$12551"},
        {{"1", "2", "5", "5", "1", "2", "clear", "2"}, "$2"},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const char* k : c.keys)
            label += std::string(k) + " ";
        SCOPED_TRACE(label);
        enterLevel(GameScene::LEVEL0); // a fresh pad with nothing typed
        openKeypad();
        for (const char* k : c.keys)
            tap(key(k));
        EXPECT_EQ(display(), c.shows);
        EXPECT_EQ(sounds("keys") + sounds("notThere"), c.keys.size());
        EXPECT_EQ(sounds("notThere"), c.keys.size() > 6 ? 1u : c.keys.size() / 6);
    }
    EXPECT_TRUE(journal.errors().empty()) << journal.errors().front();
}

// The keypad's amount and its thanks in another language: the sign after the number in
// Ukrainian, the thanks from the catalogue.
TEST_F(PaymentPads, TheDisplayWritesTheChosenLanguagesMoneyAndThanks) {
    ASSERT_TRUE(eng::showLanguage(world, "uk"));
    enterLevel(GameScene::LEVEL0);
    openKeypad();
    EXPECT_EQ(display(), "0\u00a0₴");
    tap(key("1"));
    tap(key("2"));
    EXPECT_EQ(display(), "12\u00a0₴");
    tap(key("enter"));
    EXPECT_EQ(display(), "Дякуємо");
}

TEST_F(PaymentPads, EnterThanksSwitchesTheKeysOffAndOpensTheFinalPanelTwoSecondsLater) {
    for (bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "after typing" : "with nothing typed");
        enterLevel(GameScene::LEVEL0);
        openKeypad();
        if (typed) tap(key("2"));
        tap(key("enter"));
        EXPECT_EQ(display(), "Thanks");
        EXPECT_EQ(sounds("paid"), 1u);
        EXPECT_TRUE(at("CheckoutPanel/TerminalPad/Paid").activeSelf()); // the tick
        for (const char* k : {"1", "2", "5", "clear"}) {
            EXPECT_FALSE(key(k).get<Button>()->interactable) << k;
            EXPECT_TRUE(key(k).activeSelf()) << k; // still shown
        }
        // Even a key the list does not switch off is still, clear included.
        key("clear").get<Button>()->setInteractable(true);
        tap(key("clear"));
        EXPECT_EQ(display(), "Thanks");
        EXPECT_EQ(sounds("keys"), typed ? 1u : 0u);
        frames(118); // the enter frame and one more tap are behind
        EXPECT_FALSE(finalShown());
        frame();
        EXPECT_TRUE(finalShown());
        EXPECT_FALSE(at("CheckoutPanel/TerminalPad").activeSelf());
    }
}

TEST_F(PaymentPads, AnEnterKeyOutsideTheKeyListIsStillAfterItsFirstPress) {
    openKeypad();
    tap(key("enter"));
    tap(key("enter"));
    EXPECT_EQ(display(), "Thanks");
    EXPECT_EQ(sounds("paid"), 1u);
    EXPECT_EQ(sounds("keys"), 0u);
    run(2.5);
    EXPECT_TRUE(finalShown());
    EXPECT_FALSE(at("CheckoutPanel").activeSelf());
    EXPECT_TRUE(journal.errors().empty()) << journal.errors().front();
}

TEST_F(PaymentPads, TheCoinCountIsTheLevelsAndStartsAtZeroOnEveryVisit) {
    openPad("cashbtn");
    for (int i = 0; i < 4; ++i)
        tap(coin(2));
    EXPECT_EQ(store().cashCount, 4);
    enterLevel(GameScene::LEVEL0);
    EXPECT_EQ(store().cashCount, 0);
    openPad("cashbtn");
    for (int i = 0; i < 10; ++i)
        tap(coin(1));
    run(2);
    EXPECT_TRUE(finalShown());
}

TEST_F(PaymentPads, OnlyTheTenthCoinCompletesHoweverManyAreTapped) {
    struct Case {
        int taps;
        bool paid;
    };
    const Case cases[] = {{9, false}, {10, true}, {11, true}, {14, true}, {30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taps << " taps");
        enterLevel(GameScene::LEVEL0);
        openPad("cashbtn");
        audio.clear();
        for (int i = 0; i < c.taps; ++i)
            tap(coin(1 + i % 3));
        EXPECT_EQ(store().cashCount, c.taps);
        EXPECT_EQ(sounds("coin"), std::size_t(c.taps));
        // Each completion closes the checkout; it is opened again at once to see the next one.
        int closings = 0;
        for (int f = 0; f < 4 * 60; ++f) {
            frame();
            if (at("CheckoutPanel").activeSelf()) continue;
            ++closings;
            at("CheckoutPanel").setActive(true);
        }
        EXPECT_EQ(closings, c.paid ? 1 : 0);
        EXPECT_EQ(finalShown(), c.paid);
        EXPECT_TRUE(journal.errors().empty()) << journal.errors().front();
    }
}

} // namespace
} // namespace checkout_test
