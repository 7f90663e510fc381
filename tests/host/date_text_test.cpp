/*
 * Checks the calendar arithmetic behind scripted dates on two scales, seconds since 1970-01-01 and
 * whole days. A table of texts goes through parseLocalDateTime, which must give exact seconds or
 * nothing, and eng::localDay turns seconds back into day numbers. The clock test joins the two: it
 * sets SimulatedWallClock to a day count times kDay and reads the day back while a plain variable
 * plays the part of elapsed time.
 */
#include "platform/headless/date_text.hpp"
#include "platform/headless/simulated_wall_clock.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace host {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t k2026March4 = 20516; // days since 1970-01-01

struct DateCase {
    const char* text;
    // Empty means the text must be refused; 0 could not say so, since it is the right answer for
    // 1970-01-01.
    std::optional<std::int64_t> seconds;
};

const DateCase kDates[] = {
    {"1970-01-01", 0},
    {"2026-03-04", k2026March4* kDay},
    {"2026-03-04T23:58", k2026March4* kDay + 23 * 3600 + 58 * 60},
    {"2024-02-29", 19782 * kDay}, // a leap day
    {"2000-02-29", 11016 * kDay}, // a leap century
    {"9999-12-31T23:59", 2932896 * kDay + 86340},
    {"2026-02-29", std::nullopt}, // not a leap year
    {"1900-02-29", std::nullopt},
    {"2026-13-01", std::nullopt},
    {"2026-00-10", std::nullopt},
    {"2026-04-31", std::nullopt},
    {"1969-12-31", std::nullopt}, // before the calendar's start
    {"2026-03-04T24:00", std::nullopt},
    {"2026-03-04T12:60", std::nullopt},
    {"2026-03-04 12:00", std::nullopt},
    {"2026-3-4", std::nullopt},
    {"20260304", std::nullopt},
    {"2026-03-04T12", std::nullopt},
    {"+026-03-04", std::nullopt},
    {"", std::nullopt},
};

TEST(DateText, ReadsCalendarDatesAndRefusesTheRest) {
    for (const DateCase& c : kDates) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseLocalDateTime(c.text), c.seconds);
    }
}

TEST(SimulatedWallClock, MovesOnWithSimulatedTimeAndCanBeSetMidRun) {
    double simulated = 0;
    SimulatedWallClock clock;
    clock.setElapsed([&] { return simulated; });
    // Set 60 seconds before midnight at elapsed time 0, so 59.5 still falls on day 20516 and 60.2
    // on day 20517.
    clock.setNow(k2026March4 * kDay + 23 * 3600 + 59 * 60);
    simulated = 59.5;
    EXPECT_EQ(eng::localDay(clock.localSeconds()), k2026March4);
    simulated = 60.2; // past midnight, by the simulated clock alone
    EXPECT_EQ(eng::localDay(clock.localSeconds()), k2026March4 + 1);
    clock.setNow(k2026March4 * kDay); // set back mid-run: reads that from now on
    EXPECT_EQ(clock.localSeconds(), k2026March4 * kDay);
    // Elapsed time stood at 60.2 when the clock was set back, so only the 10 seconds since then
    // may count, not all 70.2.
    simulated += 10;
    EXPECT_EQ(clock.localSeconds(), k2026March4 * kDay + 10);
}

TEST(LocalDay, WholeDaysRoundDownAlsoBefore1970) {
    EXPECT_EQ(eng::localDay(0), 0);
    EXPECT_EQ(eng::localDay(kDay - 1), 0);
    EXPECT_EQ(eng::localDay(kDay), 1);
    // Division that truncates toward zero would put second -1 on day 0; rounding down makes it the
    // last second of day -1.
    EXPECT_EQ(eng::localDay(-1), -1);
    EXPECT_EQ(eng::localDay(-kDay), -1);
    EXPECT_EQ(eng::localDay(-kDay - 1), -2);
}

} // namespace
} // namespace host
