#include "game/checkout/payment_method.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/saturating.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/store/handbag_store.hpp"
#include "game/text/money_text.hpp"

namespace game {

void PaymentMethod::describe(eng::Fields<PaymentMethod>& f) {
    f.field("Inputfield", &PaymentMethod::Inputfield)
        .field("GetImages", &PaymentMethod::GetImages)
        .field("paidMark", &PaymentMethod::paidMark)
        .message("thanks", &PaymentMethod::thanks);
}

const eng::MethodTable& PaymentMethod::methodTable() {
    static const eng::MethodTable table = eng::MethodTable()
                                              .add("onCash", &PaymentMethod::onCash)
                                              .add("onterminal", &PaymentMethod::onterminal)
                                              .add("clearbtn", &PaymentMethod::clearbtn)
                                              .add("enter", &PaymentMethod::enter);
    return table;
}

// Only the tenth tap completes; later taps still sound, animate and count.
void PaymentMethod::onCash() {
    eng::World& w = world();
    SoundManager::instance(w).PlayCoinSound();
    auto* player = object().get<eng::Animator>();
    if (!player) eng::fail(object().name + " has no Animator");
    player->setOn(true);
    HandbagStore& store = HandbagStore::instance(w);
    store.cashCount = eng::saturatingAdd(store.cashCount, 1);
    if (store.cashCount == kCoinsToPay) {
        showPaid();
        startRoutine(wait());
    }
}

void PaymentMethod::showPaid() {
    SoundManager::instance(world()).PlayPaidSound();
    if (eng::Object* mark = world().get(paidMark)) mark->setActive(true);
}

// A sixth digit does not fit the display: a soft "not there" instead.
void PaymentMethod::onterminal(std::string_view key) {
    if (entered_) return;
    eng::World& w = world();
    if (InputString.size() + key.size() > kMaxDigits) {
        SoundManager::instance(w).PlayNotThereSound();
        return;
    }
    SoundManager::instance(w).PlaykeySound();
    InputString += key;
    need(Inputfield, "Inputfield").setText(moneyText(world(), InputString, false));
}

void PaymentMethod::onEnable() {
    if (entered_) return;
    if (eng::Object* display = world().get(Inputfield.object))
        if (auto* text = display->get<eng::Text>())
            text->setText(moneyText(world(), InputString.empty() ? "0" : InputString, false));
}

void PaymentMethod::clearbtn() {
    if (entered_) return;
    SoundManager::instance(world()).PlaykeySound();
    InputString.clear();
    need(Inputfield, "Inputfield").setText(moneyText(world(), "0", false));
}

// The key images stay visible; only their buttons stop reacting.
void PaymentMethod::enter() {
    if (entered_) return;
    entered_ = true;
    showPaid();
    need(Inputfield, "Inputfield").setMessage(thanks);
    for (std::size_t i = 0; i < GetImages.size(); ++i) {
        std::string entry = "GetImages[" + std::to_string(i) + "]";
        eng::Object& key = need(GetImages[i], entry);
        auto* button = key.get<eng::Button>();
        if (!button) eng::fail(entry + " (" + key.name + ") has no Button");
        button->setInteractable(false);
    }
    startRoutine(wait());
}

eng::Routine PaymentMethod::wait() {
    co_await eng::wait(kFinalDelaySeconds);
    HandbagStore::instance(world()).GoForFinal();
}

} // namespace game
