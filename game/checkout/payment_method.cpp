/*
 * Takes payment on either the cash pad or the card pad and ends both in the same two steps:
 * showPaid(), then wait(), which asks the store for the final panel. A coin tap enters at
 * onCash(), which chooses between flying the coin into the till and counting every tap; both ways
 * raise the store's cashCount, so separate coins add up to one sum. Card keys gather in
 * InputString until enter() sets entered_, after which the key handlers return at once. update()
 * only moves a coin that is flying or hopping.
 */
#include "game/checkout/payment_method.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/saturating.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/button.hpp"
#include "game/shell/play_settings.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/voice_player.hpp"
#include "game/store/handbag_store.hpp"
#include "game/text/money_text.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr float kInTillScale = 0.4f;
constexpr float kHopSeconds = 0.3f;

// Half a sine wave: 0 at the start, 10 at 0.15 s and back to 0 at 0.3 s.
float hopHeight(float t) {
    return 10 * std::sin(std::numbers::pi_v<float> * t / kHopSeconds);
}

} // namespace

void PaymentMethod::describe(eng::Fields<PaymentMethod>& f) {
    f.field("Inputfield", &PaymentMethod::Inputfield)
        .field("GetImages", &PaymentMethod::GetImages)
        .field("paidMark", &PaymentMethod::paidMark)
        .field("till", &PaymentMethod::till)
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

void PaymentMethod::onCash() {
    // A coin whose till does not resolve falls back to counting every tap, even with the setting
    // on.
    if (playSettings(world()).coinsOneByOne && world().get(till))
        payOneCoin();
    else
        payEveryTap();
}

// Each coin once: it flies into the till and is counted aloud; the tenth pays.
void PaymentMethod::payOneCoin() {
    eng::World& w = world();
    auto* player = object().get<eng::Animator>();
    if (!player) eng::fail(object().name + " has no Animator");
    // inTill_ is not cleared again in this class, so a second tap on the same coin can never raise
    // cashCount.
    if (inTill_) {
        SoundManager::instance(w).PlayNotThereSound();
        // Not during the flight, which sets the position outright each frame and would wipe out
        // the hop.
        if (flyTime_ < 0) hopTime_ = 0; // a little hop where it lies
        return;
    }
    inTill_ = true;
    SoundManager::instance(w).PlayCoinSound();
    HandbagStore& store = HandbagStore::instance(w);
    store.cashCount = eng::saturatingAdd(store.cashCount, 1);
    // Keeps the index inside the ten counting words: the first coin reads entry 0, and an eleventh
    // would say nothing.
    if (store.cashCount <= kCoinsToPay)
        sayLatest(w, voice::kCounts[static_cast<std::size_t>(store.cashCount - 1)], voice::kCounts);
    flyFrom_ = object().anchoredPosition();
    // cashCount is already raised, so the first coin takes spot 0. Adding the two works only while
    // coin and till are anchored in the same space.
    flyTo_ = need(till, "till").anchoredPosition() + pileSpot(store.cashCount - 1);
    flyTime_ = 0;
    player->play("till");
    player->setOn(true);
    // Equal, not "at least": a further coin must not start a second wait().
    if (store.cashCount == kCoinsToPay) {
        showPaid();
        startRoutine(wait());
    }
}

eng::Vec2 PaymentMethod::pileSpot(int index) {
    // Rows of four, odd rows shifted by half a step: index 5 is row 1, column 1, which gives (-60
    // + 40 + 20, -70 + 30) = (0, -40).
    const int row = index / 4, column = index % 4;
    return {-60.0f + 40.0f * static_cast<float>(column) + (row % 2) * 20.0f,
            -70.0f + 30.0f * static_cast<float>(row)};
}

void PaymentMethod::update() {
    if (hopTime_ >= 0) {
        // Adds just the change in height since the last frame, so no resting position has to be
        // stored: going from 0.05 s to 0.15 s lifts the coin by 10 - 5 = 5.
        const float before = hopHeight(hopTime_);
        hopTime_ = std::min(kHopSeconds, hopTime_ + world().deltaTime());
        object().setAnchoredPosition(object().anchoredPosition() +
                                     eng::Vec2{0, hopHeight(hopTime_) - before});
        if (hopTime_ >= kHopSeconds) hopTime_ = -1;
    }
    if (flyTime_ < 0) return;
    // Clamped so that the last frame lands exactly on flyTo_, however long that frame was.
    flyTime_ = std::min(kFlySeconds, flyTime_ + world().deltaTime());
    const float k = eng::ease(eng::EaseType::InOutQuad, flyTime_ / kFlySeconds);
    eng::Object& coin = object();
    coin.setAnchoredPosition(flyFrom_ + (flyTo_ - flyFrom_) * k);
    // Shrinks from full size to kInTillScale along with the way covered: halfway there, 0.7.
    const float scale = 1 - (1 - kInTillScale) * k;
    coin.localScale = {scale, scale, 1};
    if (flyTime_ >= kFlySeconds) flyTime_ = -1;
}

// Only the tenth tap completes; later taps still sound, animate and count.
void PaymentMethod::payEveryTap() {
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
    // The mark is optional, so it is looked up with get() and skipped when absent; the sound plays
    // either way.
    if (eng::Object* mark = world().get(paidMark)) mark->setActive(true);
}

// A sixth digit does not fit the display: a soft "not there" instead.
void PaymentMethod::onterminal(std::string_view key) {
    if (entered_) return;
    eng::World& w = world();
    // The whole key must fit: with four digits typed, a key giving two characters is refused
    // entirely, not cut.
    if (InputString.size() + key.size() > kMaxDigits) {
        SoundManager::instance(w).PlayNotThereSound();
        return;
    }
    SoundManager::instance(w).PlaykeySound();
    InputString += key;
    need(Inputfield, "Inputfield").setText(moneyText(world(), InputString, false));
}

void PaymentMethod::onEnable() {
    // After enter the display keeps its thanks when the pad is shown again. A coin has no display,
    // hence the quiet lookup below.
    if (entered_) return;
    if (eng::Object* display = world().get(Inputfield.object))
        if (auto* text = display->get<eng::Text>())
            text->setText(moneyText(world(), InputString.empty() ? "0" : InputString, false));
}

void PaymentMethod::clearbtn() {
    if (entered_) return;
    SoundManager::instance(world()).PlaykeySound();
    InputString.clear();
    // The "0" is only shown; InputString stays empty, so the next key does not follow a leading
    // zero.
    need(Inputfield, "Inputfield").setText(moneyText(world(), "0", false));
}

// The key images stay visible; only their buttons stop reacting.
void PaymentMethod::enter() {
    if (entered_) return;
    // Set first and never reset here, so a second press cannot start another wait(). An empty
    // amount is accepted too.
    entered_ = true;
    showPaid();
    need(Inputfield, "Inputfield").setMessage(thanks);
    for (std::size_t i = 0; i < GetImages.size(); ++i) {
        // Names the list entry, so that a failure tells which key is wrongly authored.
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
    // Asked once, with no retry: GoForFinal() does nothing if the cart still holds items at that
    // moment.
    HandbagStore::instance(world()).GoForFinal();
}

} // namespace game
