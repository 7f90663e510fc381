/*
 * Runs a store level's shopping floor and its switch to the checkout. start() draws the length of
 * the list, picks bring taskValue down, and update() watches it: once nothing is left it ends the
 * shopping, locks the goods and starts the routine wait(), which calls openCheckout(). The phase
 * changes here go through advanceTo(), which also tells the listeners. start() has to run before
 * update(), since taskValue is 0 until then and would read as a finished list.
 */
#include "game/store/handbag_store.hpp"

#include "engine/ui/button.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/text/money_text.hpp"

#include <string>

namespace game {

void HandbagStore::describe(eng::Fields<HandbagStore>& f) {
    // Every reference a step of the level follows is required: --validate refuses a level that
    // leaves one out, rather than the child meeting the gap in play.
    f.field("GetImages", &HandbagStore::GetImages)
        .required()
        .field("bagExactPoint", &HandbagStore::bagExactPoint)
        .required()
        .field("bagExactPoint2", &HandbagStore::bagExactPoint2)
        .required()
        .field("bagExactPoint3", &HandbagStore::bagExactPoint3)
        .required()
        .field("bagExactPoint4", &HandbagStore::bagExactPoint4)
        .required()
        .field("bagExactPoint5", &HandbagStore::bagExactPoint5)
        .required()
        .field("bagExactPoint6", &HandbagStore::bagExactPoint6)
        .required()
        .field("cartParent", &HandbagStore::cartParent)
        .required()
        .field("cartParent1", &HandbagStore::cartParent1)
        .required()
        .field("pointA", &HandbagStore::pointA)
        .required()
        .field("pointB", &HandbagStore::pointB)
        .required()
        .field("taskText", &HandbagStore::taskText)
        .required()
        .field("GetText", &HandbagStore::GetText)
        .required()
        .field("isRight", &HandbagStore::isRight)
        .field("speed", &HandbagStore::speed)
        .above(0, 100) // a walk step of 0 never reaches the aisle's end
        .field("earning", &HandbagStore::earning)
        .range(0, kMaxStartEarning)
        .field("cashCount", &HandbagStore::cashCount)
        .range(0, 1000)
        .field("itemCount", &HandbagStore::itemCount)
        .range(0, 1000)
        .field("scroll", &HandbagStore::scroll)
        .required()
        .field("shoppingPanel", &HandbagStore::shoppingPanel)
        .required()
        .field("checkoutPanel", &HandbagStore::checkoutPanel)
        .required()
        .field("shoppingCart", &HandbagStore::shoppingCart)
        .required()
        .field("billingCart", &HandbagStore::billingCart)
        .required()
        .field("tasktext", &HandbagStore::tasktext)
        .required()
        .field("finaltext", &HandbagStore::finaltext)
        .required()
        .field("character", &HandbagStore::character)
        .required()
        .field("prevbtn", &HandbagStore::prevbtn)
        .required()
        .field("GetObject", &HandbagStore::GetObject)
        .required()
        .field("ShoppingCart", &HandbagStore::ShoppingCart)
        .required()
        .field("finalPanel", &HandbagStore::finalPanel)
        .required()
        .field("_charac", &HandbagStore::_charac)
        .required()
        .field("paymentSelection", &HandbagStore::paymentSelection)
        .required()
        .field("OnCash", &HandbagStore::OnCash)
        .required()
        .field("OnTerminal", &HandbagStore::OnTerminal)
        .required()
        .field("keyPad", &HandbagStore::keyPad)
        .required()
        .field("scanner", &HandbagStore::scanner)
        .required()
        .field("shoppingBag", &HandbagStore::shoppingBag)
        .required()
        .field("card", &HandbagStore::card)
        .required()
        .field("terminal", &HandbagStore::terminal)
        .required()
        .field("homebtn", &HandbagStore::homebtn)
        .required()
        .field("bag", &HandbagStore::bag)
        .required()
        .field("cartbag", &HandbagStore::cartbag)
        .required()
        .field("nextbtn", &HandbagStore::nextbtn);
}

// Built once, on the first call, and shared by all HandbagStore objects. Content binds to these
// names, so renaming one breaks the content that uses it. `family` gives one numbered name per
// good, and the number in onhomebtn runs one behind its store: n = 1 makes onhomebtn1, which ends
// store 2. The static_casts hold only while the table is used on a HandbagStore.
const eng::MethodTable& HandbagStore::methodTable() {
    static const eng::MethodTable table = [] {
        eng::MethodTable t;
        t.add("OnBagsButtons", &HandbagStore::OnBagsButtons)
            .family("waitforCartbag", 1, kGoods, &HandbagStore::waitforCartbag)
            .add("MoveForward", &HandbagStore::MoveForward)
            .add("MoveBackward", &HandbagStore::MoveBackward)
            .add("GoForPayment", &HandbagStore::GoForPayment)
            .add("GoForFinal", &HandbagStore::GoForFinal)
            .add("AppearHomebtn", &HandbagStore::AppearHomebtn)
            .add("onCashbtn", &HandbagStore::onCashbtn)
            .add("onCardbtn", &HandbagStore::onCardbtn)
            .addFn("onhomebtn",
                   [](eng::Component& c) { static_cast<HandbagStore&>(c).onhomebtn(1); });
        // onhomebtn1 … onhomebtn9 end stores 2 … 10.
        for (int n = 1; n <= 9; ++n)
            t.addFn("onhomebtn" + std::to_string(n),
                    [n](eng::Component& c) { static_cast<HandbagStore&>(c).onhomebtn(n + 1); });
        return t;
    }();
    return table;
}

HandbagStore& HandbagStore::instance(eng::World& world) {
    return eng::registeredInstance<HandbagStore>(world);
}

void HandbagStore::start() {
    // Only the x of each aisle end is kept; the walk-back step compares against it exactly.
    pointAPosition = {need(pointA, "pointA").worldPosition().x, 0, 0};
    // MoveBackward() compares a whole vector built with the same zero y and z, so x alone decides;
    // keeping the marker's y or z here would break that match.
    pointBPosition = {need(pointB, "pointB").worldPosition().x, 0, 0};
    // The voice table kFindMore has nine entries, so a longer list would have counts without a
    // line there.
    taskValue = world().services().random.range(2, 10); // 2 … 9 goods on the list
}

// The counter and earnings texts are written afresh each frame in every phase, so a change to
// taskValue or earning needs no text update of its own.
void HandbagStore::update() {
    need(taskText, "taskText").setText(std::to_string(taskValue));
    need(GetText, "GetText").setText(earningLabel_.text(world(), earning, true));
    if (phase_ == LevelPhase::Shopping) showWalkArrows();
    // Two picks landing in one frame can skip 0; the list is done all the same.
    if (taskValue > 0 || phase_ != LevelPhase::Shopping) return;
    advanceTo(LevelPhase::ListDone); // once per level, even if a step below fails
    need(tasktext, "tasktext").setActive(false);
    need(finaltext, "finaltext").setActive(true);
    SoundManager::instance(world()).PlayCheerSound();
    for (std::size_t i = 0; i < GetImages.size(); ++i) {
        std::string entry = "GetImages[" + std::to_string(i) + "]";
        eng::Button* button = need(GetImages[i], entry).get<eng::Button>();
        if (!button) eng::fail(entry + " has no Button");
        // GoodDrag reads the button's interactable flag when a drag begins, so this stops new
        // drags as well as taps.
        button->setInteractable(false);
    }
    startRoutine(wait());
}

// Runs as a coroutine across later frames. update() goes on meanwhile with the phase at ListDone,
// and its early return keeps the list from being finished a second time.
eng::Routine HandbagStore::wait() {
    co_await eng::wait(1.5);
    openCheckout();
}

void HandbagStore::openCheckout() {
    // The phase moves on before the panels switch, so a phaseChanged listener can't count on the
    // checkout panel being active yet.
    advanceTo(LevelPhase::Scanning);
    need(shoppingPanel, "shoppingPanel").setActive(false);
    need(checkoutPanel, "checkoutPanel").setActive(true);
    eng::Object& cart = need(shoppingCart, "shoppingCart");
    // The cart stands where its holder is: the level's layout (the generator's table) says where.
    eng::Object& holder = need(billingCart, "billingCart");
    world().setParent(cart, &holder, true);
    // Set after the re-parenting, so the cart ends on its holder wherever it stood on the shopping
    // floor.
    cart.setWorldPosition(holder.worldPosition());
}

// The comparison relies on LevelPhase listing its values in the order of play. During Scanning a
// repeated ListDone returns here and emits nothing, while a jump forward over a phase is accepted
// and emits once, for the new phase alone.
void HandbagStore::advanceTo(LevelPhase next) {
    if (next <= phase_) return;
    // Stored before the signal goes out, so a listener that asks phase() gets the new value.
    phase_ = next;
    phaseChanged.emit(next);
}

} // namespace game
