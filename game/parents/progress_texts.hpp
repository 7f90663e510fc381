// The figures the grown-ups' screens show, as texts in the language shown now: the progress
// page's rows and chart, the resting screen's line. The text fit check measures the same texts.
#pragma once

#include <cstdint>
#include <string>

namespace eng {
class World;
}

namespace game {

std::string storesFinishedText(eng::World& world, int finished, int all);
std::string visitsText(eng::World& world, int begun, int finished);
std::string minutesText(eng::World& world, int minutes);
// Under the chart: the weekday of `day` (days since 1970-01-01), or "today".
std::string chartDayText(eng::World& world, std::int64_t day, bool today);
// The resting screen's line: minutes played today and the limit (0: no limit).
std::string playedTodayText(eng::World& world, int playedMinutes, int limitMinutes);

} // namespace game
