// The payment flow of a level: the payment choice only once the checkout cart is empty, cash or
// card from the choice, the final panel once (and only with the cart empty), and the home
// button on exact equality of the bag count with the goods picked.
#include "checkout_level.hpp"

namespace checkout_test {
namespace {

class PaymentFlow : public CheckoutLevel {
  protected:
    bool shown(const std::string& path) const { return at(path).activeSelf(); }
    // Which of the flow's panels are active, in a fixed order.
    std::vector<bool> panels() const {
        return {shown("CheckoutPanel"),
                shown("CheckoutPanel/PaymentSelection"),
                shown("CheckoutPanel/CashPad"),
                shown("CheckoutPanel/TerminalPad"),
                shown("FinalPanel"),
                shown("CheckoutPanel/Cashier"),
                shown("homebtn")};
    }
};

TEST_F(PaymentFlow, ThePaymentChoiceOpensOnlyWithTheCartEmpty) {
    for (int waiting : {2, 1, 0}) {
        SCOPED_TRACE(waiting);
        enterLevel(GameScene::LEVEL0);
        for (int i = 0; i < waiting; ++i)
            addItem(i + 1);
        store().GoForPayment();
        EXPECT_EQ(shown("CheckoutPanel/PaymentSelection"), waiting == 0);
    }
}

TEST_F(PaymentFlow, CashAndCardButtonsOpenTheirPad) {
    struct Case {
        const char* button;
        bool cash, card;
    };
    const Case cases[] = {{"cashbtn", true, false}, {"cardbtn", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        enterLevel(GameScene::LEVEL0);
        audio.clear();
        store().GoForPayment();
        tap(at(std::string("CheckoutPanel/PaymentSelection/") + c.button));
        EXPECT_EQ(sounds("btnClick"), 1u);
        EXPECT_FALSE(shown("CheckoutPanel/PaymentSelection"));
        EXPECT_EQ(shown("CheckoutPanel/CashPad"), c.cash);
        EXPECT_EQ(shown("CheckoutPanel/TerminalPad"), c.card);
        EXPECT_FALSE(shown("CheckoutPanel/TerminalPad/KeyPad")); // only the card shows it
    }
}

TEST_F(PaymentFlow, TheFinalPanelReplacesTheCheckoutAndASecondCallChangesNothing) {
    store().GoForPayment();
    tap(at("CheckoutPanel/PaymentSelection/cashbtn"));
    const std::vector<bool> expected = {false, false, false, false, true, false, false};
    store().GoForFinal();
    EXPECT_EQ(panels(), expected);
    store().GoForFinal();
    EXPECT_EQ(panels(), expected);
    frame();
    EXPECT_TRUE(journal.errors().empty()) << journal.errors().front();
}

TEST_F(PaymentFlow, TheFinalPanelWaitsWhileAnItemIsLeftInTheCart) {
    store().GoForPayment();
    tap(at("CheckoutPanel/PaymentSelection/cardbtn"));
    addItem(3);
    const std::vector<bool> before = panels();
    store().GoForFinal();
    EXPECT_EQ(panels(), before);
    EXPECT_TRUE(shown("CheckoutPanel/TerminalPad"));
    EXPECT_FALSE(shown("FinalPanel"));
}

TEST_F(PaymentFlow, TheHomeButtonNeedsExactlyAsManyBagContactsAsGoodsPicked) {
    struct Case {
        std::int32_t counted, picked;
        bool shown;
    };
    const Case cases[] = {{3, 3, true}, {2, 3, false}, {4, 3, false}, {0, 0, true}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.counted << " against " << c.picked);
        enterLevel(GameScene::LEVEL0);
        store().itemCount = c.counted;
        store().userCount = c.picked;
        store().AppearHomebtn();
        EXPECT_EQ(shown("homebtn"), c.shown);
    }
}

TEST_F(PaymentFlow, OnceShownTheHomeButtonStaysThroughLaterChecksAndTheFinalPanel) {
    store().userCount = 3;
    store().itemCount = 3;
    store().AppearHomebtn();
    store().itemCount = 4;
    store().AppearHomebtn();
    store().GoForFinal();
    EXPECT_TRUE(shown("homebtn"));
}

// The final step's switches do not depend on one another, so which of them ran before the
// failure is not the point: the failure names the missing panel, and with it back the step
// completes.
TEST_F(PaymentFlow, AMissingFinalPanelIsNamedAndTheStepCompletesOnceItIsBack) {
    const ObjectId finalPanel = store().finalPanel;
    store().finalPanel = {};
    try {
        store().GoForFinal();
        ADD_FAILURE() << "no failure";
    } catch (const CallbackError& e) {
        EXPECT_NE(std::string(e.what()).find("finalPanel is missing"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(shown("FinalPanel"));
    store().finalPanel = finalPanel;
    store().GoForFinal();
    EXPECT_EQ(panels(), (std::vector<bool>{false, false, false, false, true, false, false}));
}

// The level's phase from the checkout to home, by either pad: each step announced once, in
// order, as the level takes it; a step repeated late moves nothing back.
class LevelPhases : public PaymentFlow {
  protected:
    void listen() {
        seen.clear();
        store().phaseChanged.connect([this](LevelPhase p) { seen.push_back(p); });
    }
    std::vector<LevelPhase> seen;
};

TEST_F(LevelPhases, EveryStepFromTheCheckoutToHomeIsAnnouncedOnceInOrder) {
    struct Case {
        const char* button;
        Payment payment;
    };
    const Case cases[] = {{"cashbtn", Payment::Cash}, {"cardbtn", Payment::Card}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        enterLevel(GameScene::LEVEL0);
        listen();
        ASSERT_EQ(store().phase(), LevelPhase::Scanning);
        store().userCount = 1;
        Object& item = addItem(4);
        frame();
        scan(item);
        EXPECT_EQ(store().phase(), LevelPhase::Scanning); // the item is on its way to the desk
        run(ApplicatorListener::kScanSeconds + ApplicatorListener::kGlideSeconds);
        EXPECT_EQ(store().phase(), LevelPhase::ChoosingPayment);
        EXPECT_EQ(store().payment(), Payment::None);
        tap(at(std::string("CheckoutPanel/PaymentSelection/") + c.button));
        EXPECT_EQ(store().payment(), c.payment);
        store().GoForPayment(); // a late repeat: the choice stays closed, the phase stays
        store().GoForFinal();
        bag(item);
        run(2 * ApplicatorListener::kBagSeconds + kFrame);
        EXPECT_EQ(seen, (std::vector<LevelPhase>{LevelPhase::ChoosingPayment, LevelPhase::Paying,
                                                 LevelPhase::Bagging, LevelPhase::Done}));
        EXPECT_TRUE(shown("homebtn"));
        store().GoForFinal();
        EXPECT_EQ(store().phase(), LevelPhase::Done);
        EXPECT_EQ(seen.size(), 4u);
    }
}

// A step that fails part way has still moved the phase on: the level does not offer it again.
TEST_F(LevelPhases, AFailedStepStillMovesThePhaseOn) {
    store().GoForPayment();
    tap(at("CheckoutPanel/PaymentSelection/cashbtn"));
    store().homebtn = {};
    store().GoForFinal();
    EXPECT_THROW(store().AppearHomebtn(), CallbackError);
    EXPECT_EQ(store().phase(), LevelPhase::Done);
}

} // namespace
} // namespace checkout_test
