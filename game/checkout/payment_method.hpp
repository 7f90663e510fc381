// PaymentMethod: the two payment pads. On the cash pad each coin counts once: tapped, it flies
// into the till and the voice counts it ("one" … "ten"), a coin already in the till only gives
// a soft sound, and the tenth coin completes the payment. With "coinsOneByOne": false (game.json
// "play") every coin tap plays the coin sound and counts in the level's cashCount (shared by all
// coins), and the tenth tap of the level completes the payment. On the card pad the keys type an
// amount that the terminal display shows after a dollar sign, clear starts a new amount, and enter
// thanks the player and switches the keys off. The amount is never checked. 2 s after the payment
// the level opens its final panel. The display holds at most five digits; once enter is pressed
// every key is still. A finished payment shows its tick (`paidMark`) with a happy sound.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include <string>
#include <string_view>

namespace game {

class PaymentMethod : public eng::ComponentOf<PaymentMethod> {
  public:
    static constexpr const char* kTypeName = "PaymentMethod";
    static constexpr std::int32_t kCoinsToPay = 10;
    static constexpr double kFinalDelaySeconds = 2.0;
    static constexpr float kFlySeconds = 0.45f; // a coin's way into the till
    static constexpr std::size_t kMaxDigits = 5;
    static void describe(eng::Fields<PaymentMethod>& f);
    static const eng::MethodTable& methodTable();

    // Authored: the terminal display, and the keys (each key's object carries a Button).
    eng::CompRef<eng::Text> Inputfield;
    eng::CompList<eng::Image> GetImages;
    eng::ObjectId paidMark;                // shown when the payment is complete (optional)
    eng::ObjectId till;                    // on a coin: where it flies when paid, one by one
    std::string thanks = "payment.thanks"; // the message on the display once paid

    void onCash();
    // A key types what its call gives: the key for 7 calls onterminal("7").
    void onterminal(std::string_view key);
    void clearbtn();
    void enter();

    // What has been typed since the pad opened or since the last clear.
    const std::string& typed() const { return InputString; }
    bool entered() const { return entered_; }
    // A coin paid one by one: in the till (or on its way there).
    bool inTill() const { return inTill_; }

    // Where the coin paid `index`-th (from 0) lies, from the till's centre: a little pile.
    static eng::Vec2 pileSpot(int index);

    void update() override;

    // Shows the amount typed so far as soon as the pad opens, in the chosen language's money.
    void onEnable() override;

  private:
    std::string InputString;
    bool entered_ = false;
    bool inTill_ = false;
    float flyTime_ = -1; // < 0: not flying
    float hopTime_ = -1; // < 0: not hopping
    eng::Vec2 flyFrom_{}, flyTo_{};

    eng::Routine wait();
    void showPaid();
    void payEveryTap();
    void payOneCoin();
};

} // namespace game
