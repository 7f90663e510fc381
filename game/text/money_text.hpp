// Amounts of money as the chosen language writes them: the same numbers everywhere, with that
// language's currency sign and decimal mark ("$12.00", "12,00 €", "R$ 12,00", "12,00 ₴"). The
// catalogues hold the pattern (kAmountMessage, "{amount}" standing for the number) and the mark.
#pragma once

#include "engine/text/messages.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class World;
}

namespace game {

inline constexpr const char* kAmountMessage = "money.amount";
inline constexpr const char* kDecimalMarkMessage = "money.decimal_mark";

// `pattern` with "{amount}" replaced by `whole` and, when `withCents`, the mark and "00".
std::string formatAmount(std::string_view pattern, std::string_view decimalMark,
                         std::string_view whole, bool withCents);

// The same in the world's chosen language.
std::string moneyText(eng::World& world, std::string_view whole, bool withCents);

// moneyText of a whole amount for a label that shows it every frame: worked out again only when
// the amount or the language changes.
class MoneyLabel {
  public:
    const std::string& text(eng::World& world, std::int64_t whole, bool withCents);

  private:
    // Held so that a language list given later cannot take the same address.
    std::shared_ptr<const eng::Languages> languages_;
    const std::string* language_ = nullptr;
    std::int64_t whole_ = 0;
    bool withCents_ = false;
    bool known_ = false;
    std::string text_;
};

} // namespace game
