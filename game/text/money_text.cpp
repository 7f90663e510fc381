/*
 * Puts a number into the chosen language's amount pattern. MoneyLabel keeps the last text and
 * calls moneyText() again only when the amount, the cents flag or the language differs.
 */
#include "game/text/money_text.hpp"

#include "engine/text/messages.hpp"

namespace game {

std::string formatAmount(std::string_view pattern, std::string_view decimalMark,
                         std::string_view whole, bool withCents) {
    // An empty amount counts as 0. With the pattern "{amount} €", the mark "," and cents, "12"
    // becomes "12,00 €".
    std::string number(whole.empty() ? "0" : whole);
    if (withCents) number += std::string(decimalMark) + "00";
    std::string out(pattern);
    constexpr std::string_view kSlot = "{amount}";
    if (auto at = out.find(kSlot); at != std::string::npos)
        out.replace(at, kSlot.size(), number);
    else
        out = number; // a pattern without its slot still shows the number
    return out;
}

std::string moneyText(eng::World& world, std::string_view whole, bool withCents) {
    return formatAmount(eng::message(world, kAmountMessage),
                        eng::message(world, kDecimalMarkMessage), whole, withCents);
}

const std::string& MoneyLabel::text(eng::World& world, std::int64_t whole, bool withCents) {
    const eng::Messages& m = eng::messages(world);
    // known_ forces the first build, as an amount of 0 without cents would otherwise match the
    // initial values. Languages are compared by address, not by text.
    if (!known_ || whole != whole_ || withCents != withCents_ || m.languages() != languages_ ||
        &m.language() != language_) {
        text_ = moneyText(world, std::to_string(whole), withCents);
        languages_ = m.languages();
        language_ = &m.language();
        whole_ = whole;
        withCents_ = withCents;
        known_ = true;
    }
    // The reference is to the label's own string, whose content changes when a later call rebuilds
    // it.
    return text_;
}

} // namespace game
