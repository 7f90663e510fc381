// The minutes played on each of the last seven days, kept in the preferences store: the local
// day the count is for ("playDay", days since 1970-01-01) and the seconds played on it and on
// each of the six days before ("playSeconds0" is that day, "playSeconds6" six days earlier).
// When a new day comes the counts move back by the days that went by, so the one for today
// starts again from nothing. The counts are read as of a given today, so nothing needs writing
// until there is time to add. A calendar set back (travel, a wrong clock) keeps counting on the
// stored day: it never gives back time already played.
#pragma once

#include "engine/platform/services.hpp"

#include <cstdint>
#include <string>

namespace game {

class PlayTimeLedger {
  public:
    static constexpr int kDays = 7;
    static constexpr int kMaxSecondsADay = 86400;
    static constexpr const char* kDayKey = "playDay";
    static std::string secondsKey(int daysAgo); // "playSeconds0" … "playSeconds6"

    // The counts as they stand on `today` (days since 1970-01-01 on the local calendar).
    PlayTimeLedger(eng::Preferences& prefs, std::int64_t today) : prefs_(prefs), today_(today) {}

    // Makes today the day of the count in the store, moving the days before it back.
    void roll();
    void addSeconds(int seconds); // to today, rolled first
    int secondsOn(int daysAgo) const;
    int secondsToday() const { return secondsOn(0); }
    int secondsOverDays(int days) const; // today and the days - 1 before it
    void clear();

  private:
    std::int64_t storedDaysAgo() const; // how long ago the stored count's day is; kDays: none
    int storedSeconds(int slot) const;

    eng::Preferences& prefs_;
    std::int64_t today_;
};

} // namespace game
