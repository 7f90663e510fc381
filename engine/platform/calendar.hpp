// Dates on the proleptic Gregorian calendar as whole days since 1970-01-01 (negative before).
#pragma once

#include <cstdint>

namespace eng {

struct CivilDate {
    int year = 1970;
    int month = 1; // 1 … 12
    int day = 1;   // 1 … 31
};

// Howard Hinnant's days_from_civil: exact for every date an int year can name.
constexpr std::int64_t daysFromCivil(CivilDate d) {
    const std::int64_t y = d.year - (d.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (d.month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[(month - 1) % 12];
}

} // namespace eng
