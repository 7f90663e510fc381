#include "game/parents/play_time_ledger.hpp"

#include "game/parents/pref_values.hpp"

#include <array>
#include <limits>

namespace game {

std::string PlayTimeLedger::secondsKey(int daysAgo) {
    return "playSeconds" + std::to_string(daysAgo);
}

void PlayTimeLedger::rollTo(std::int64_t today) {
    const bool counting = prefs_.hasKey(kDayKey);
    const std::int64_t stored = prefs_.getInt(kDayKey);
    if (counting && today <= stored) return;
    if (today > std::numeric_limits<int>::max() || today < 0) return; // not a calendar we know
    const std::int64_t gone = counting ? today - stored : kDays;
    std::array<int, kDays> moved{};
    for (int d = 0; d < kDays; ++d)
        if (d - gone >= 0)
            moved[static_cast<std::size_t>(d)] = secondsOn(d - static_cast<int>(gone));
    for (int d = 0; d < kDays; ++d)
        setIfChanged(prefs_, secondsKey(d), moved[static_cast<std::size_t>(d)]);
    prefs_.setInt(kDayKey, static_cast<int>(today));
}

void PlayTimeLedger::addSeconds(int seconds) {
    if (seconds <= 0) return;
    setIfChanged(prefs_, secondsKey(0), addCapped(secondsToday(), seconds, kMaxSecondsADay));
}

int PlayTimeLedger::secondsOn(int daysAgo) const {
    if (daysAgo < 0 || daysAgo >= kDays) return 0;
    return readBounded(prefs_, secondsKey(daysAgo), 0, kMaxSecondsADay);
}

int PlayTimeLedger::secondsOverDays(int days) const {
    int sum = 0;
    for (int d = 0; d < days && d < kDays; ++d)
        sum += secondsOn(d);
    return sum;
}

void PlayTimeLedger::clear() {
    for (int d = 0; d < kDays; ++d)
        setIfChanged(prefs_, secondsKey(d), 0);
    setIfChanged(prefs_, kDayKey, 0);
}

} // namespace game
