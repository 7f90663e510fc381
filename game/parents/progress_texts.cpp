/*
 * Builds the figures' texts by looking up a message key in the world's messages and filling named
 * places with numbers. The functions hold no state, so a caller gets the current wording by asking
 * again. The names in braces must match the places in the message texts.
 */
#include "game/parents/progress_texts.hpp"

#include "engine/text/message_format.hpp"
#include "engine/text/messages.hpp"

namespace game {

std::string storesFinishedText(eng::World& world, int finished, int all) {
    return eng::formatMessage(world, "progress.stores_of",
                              {{"done", std::to_string(finished)}, {"all", std::to_string(all)}});
}

std::string visitsText(eng::World& world, int begun, int finished) {
    return eng::formatMessage(
        world, "progress.visits_counts",
        {{"begun", std::to_string(begun)}, {"finished", std::to_string(finished)}});
}

std::string minutesText(eng::World& world, int minutes) {
    // The number is passed as an integer, not as ready text, so formatCount can work with the
    // count itself.
    return eng::formatCount(world, "progress.minutes", minutes);
}

std::string chartDayText(eng::World& world, std::int64_t day, bool today) {
    // 1970-01-01, day 0, was a Thursday.
    static constexpr const char* kWeekdays[] = {"weekday.thu", "weekday.fri", "weekday.sat",
                                                "weekday.sun", "weekday.mon", "weekday.tue",
                                                "weekday.wed"};
    // The second modulo keeps the index in 0 to 6 for days before 1970: day -1 gives 6, Wednesday,
    // and day 4 gives Monday. For today the weekday is not looked up.
    const char* key = today ? "progress.chart_today" : kWeekdays[((day % 7) + 7) % 7];
    return std::string(eng::message(world, key));
}

std::string playedTodayText(eng::World& world, int playedMinutes, int limitMinutes) {
    // No limit has a message of its own, so a limit of 0 is not shown as a number.
    if (limitMinutes <= 0)
        return eng::formatMessage(world, "rest.played_no_limit",
                                  {{"played", std::to_string(playedMinutes)}});
    return eng::formatMessage(
        world, "rest.played_limit",
        {{"played", std::to_string(playedMinutes)}, {"limit", std::to_string(limitMinutes)}});
}

} // namespace game
