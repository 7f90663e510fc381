/*
 * Checks the shape of the text by hand, then has strtod_l convert a copy under the C locale. The
 * check comes first because strtod_l alone would also take leading blanks, a plus sign and
 * hexadecimal.
 */
#include "platform/headless/decimal_text.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace host {

namespace {

// Longer texts are not numbers a person writes; refusing them keeps the copy on the stack.
constexpr std::size_t kLongest = 64;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The shapes from_chars accepts: [-] digits [. digits] [(e|E) [+|-] digits], or inf / nan.
bool looksDecimal(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    std::string_view rest = t.substr(i);
    // Setting bit 0x20 lowers ASCII letters, so INF and NaN match too.
    for (std::string_view word : {"inf", "infinity", "nan"})
        if (rest.size() == word.size() &&
            std::equal(rest.begin(), rest.end(), word.begin(),
                       [](char a, char b) { return (a | 0x20) == b; }))
            return true;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i]))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i]))
            ++i, ++digits;
    }
    // Digits on both sides of the point share one counter, so 5. and .5 pass, but a lone point or
    // minus does not.
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < t.size() && isDigit(t[i]))
            ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == t.size();
}

locale_t classicLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

} // namespace

std::optional<double> parseDecimal(std::string_view text) {
    if (text.empty() || text.size() >= kLongest || !looksDecimal(text)) return std::nullopt;
    // At most 63 characters go into 64 zeroed ones, so the copy ends in the zero strtod_l needs.
    std::array<char, kLongest> copy{};
    std::memcpy(copy.data(), text.data(), text.size());
    char* end = nullptr;
    // A value too large for a double, such as 1e999, comes back as infinity.
    double v = strtod_l(copy.data(), &end, classicLocale());
    if (end != copy.data() + text.size()) return std::nullopt;
    return v;
}

} // namespace host
