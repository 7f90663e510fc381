/*
 * Lets snprintf find the digits in scientific form, then takes sign, digits and exponent apart and
 * lays them out again as plain or exponent text.
 */
#include "game/ads/number_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {

std::string defaultNumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    // The shortest "d.ddde±x" that reads back exactly.
    char buf[40];
    // Precision counts the digits after the point: 16 gives 17 significant digits, enough for any
    // double to read back.
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    std::string text = buf;
    std::string sign;
    if (text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    std::size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // Zero of either sign ends here; -0.0 gives "-0".
    if (digits == "0") return sign + "0";

    if (exponent >= 15 || exponent < -4) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1) mantissa += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return sign + mantissa + exp;
    }
    // 0.00025 has digits "25" and exponent -4, so three zeros go between.
    if (exponent < 0) return sign + "0." + std::string(-exponent - 1, '0') + digits;
    // 1234.5 splits after four digits; 1200 has digits "12" and gets two zeros appended.
    std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

} // namespace game
