/*
 * Keeps a sliding window of daily seconds in numbered slots counted back from one stored day.
 * Reading shifts the slots by the age of that day without writing, and adding time first rolls the
 * window so that slot 0 is today.
 */
#include "game/parents/play_time_ledger.hpp"

#include "game/parents/pref_values.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace game {

std::string PlayTimeLedger::secondsKey(int daysAgo) {
    return "playSeconds" + std::to_string(daysAgo);
}

std::int64_t PlayTimeLedger::storedDaysAgo() const {
    // With no stored day the age is the full window, which makes every slot read as 0.
    if (!prefs_.hasKey(kDayKey)) return kDays;
    const std::int64_t ago = today_ - prefs_.getInt(kDayKey);
    return std::clamp<std::int64_t>(ago, 0, kDays);
}

int PlayTimeLedger::storedSeconds(int slot) const {
    if (slot < 0 || slot >= kDays) return 0;
    return readBounded(prefs_, secondsKey(slot), 0, kMaxSecondsADay);
}

void PlayTimeLedger::roll() {
    if (today_ < 0 || today_ > std::numeric_limits<int>::max()) return; // no calendar we know
    const std::int64_t ago = storedDaysAgo();
    if (ago == 0 && prefs_.hasKey(kDayKey)) return;
    // All the days are read before any is written, since the slots overlap. If two days went by,
    // old slot 0 lands in slot 2, and slots 0 and 1 become 0.
    std::array<int, kDays> moved{};
    for (int d = 0; d < kDays; ++d)
        moved[static_cast<std::size_t>(d)] = secondsOn(d);
    for (int d = 0; d < kDays; ++d)
        setIfChanged(prefs_, secondsKey(d), moved[static_cast<std::size_t>(d)]);
    // The day is written last because secondsOn measures its shift from it.
    prefs_.setInt(kDayKey, static_cast<int>(today_));
}

void PlayTimeLedger::addSeconds(int seconds) {
    if (seconds <= 0) return;
    roll();
    setIfChanged(prefs_, secondsKey(0), addCapped(storedSeconds(0), seconds, kMaxSecondsADay));
}

int PlayTimeLedger::secondsOn(int daysAgo) const {
    if (daysAgo < 0 || daysAgo >= kDays) return 0;
    // With a stored day two days old, three days ago is slot 1 and today is slot -1, which reads
    // as 0.
    return storedSeconds(daysAgo - static_cast<int>(storedDaysAgo()));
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
