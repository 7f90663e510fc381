/*
 * Reads the parts of a date from fixed positions, checks them against the calendar and adds them
 * up as seconds. A mismatch anywhere gives an empty result, and no time zone is applied.
 */
#include "platform/headless/date_text.hpp"

#include "engine/platform/calendar.hpp"

#include <charconv>

namespace host {

namespace {

// Exactly `digits` decimal digits at `at`.
std::optional<int> dateDigits(std::string_view text, std::size_t at, std::size_t digits) {
    if (at + digits > text.size()) return std::nullopt;
    int v = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

} // namespace

std::optional<std::int64_t> parseLocalDateTime(std::string_view text) {
    // The two lengths are the two accepted shapes, and they keep the fixed indexes below inside
    // the text.
    if (text.size() != 10 && text.size() != 16) return std::nullopt;
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    auto year = dateDigits(text, 0, 4), month = dateDigits(text, 5, 2),
         day = dateDigits(text, 8, 2);
    if (!year || !month || !day || *year < 1970) return std::nullopt;
    // The month is tested first, so daysInMonth is asked only about months 1 to 12.
    if (*month < 1 || *month > 12 || *day < 1 || *day > eng::daysInMonth(*year, *month))
        return std::nullopt;
    int hour = 0, minute = 0;
    if (text.size() == 16) {
        if (text[10] != 'T' || text[13] != ':') return std::nullopt;
        auto h = dateDigits(text, 11, 2), m = dateDigits(text, 14, 2);
        if (!h || !m || *h > 23 || *m > 59) return std::nullopt;
        hour = *h;
        minute = *m;
    }
    std::int64_t days = eng::daysFromCivil({*year, *month, *day});
    // For 1970-01-02T01:30 this is 1 * 86400 + 1 * 3600 + 30 * 60 = 91800.
    return days * 86400 + hour * 3600 + minute * 60;
}

} // namespace host
