// Amounts of money as the chosen language writes them: the same numbers everywhere, with that
// language's currency sign and decimal mark ("$12.00", "12,00 €", "R$ 12,00", "12,00 ₴"). The
// catalogues hold the pattern (kAmountMessage, "{amount}" standing for the number) and the mark.
#pragma once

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

} // namespace game
