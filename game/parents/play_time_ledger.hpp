// The minutes played on each of the last seven days, kept in the preferences store: the local
// day the count is for ("playDay", days since 1970-01-01) and the seconds played on it and on
// each of the six days before ("playSeconds0" is that day, "playSeconds6" six days earlier).
// When a new day comes the counts move back by the days that went by, so the one for today
// starts again from nothing. A calendar set back (travel, a wrong clock) keeps counting on the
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

    explicit PlayTimeLedger(eng::Preferences& prefs) : prefs_(prefs) {}

    // Makes `today` the day of the count, moving the days before it back.
    void rollTo(std::int64_t today);
    void addSeconds(int seconds); // to the day of the count
    int secondsOn(int daysAgo) const;
    int secondsToday() const { return secondsOn(0); }
    int secondsOverDays(int days) const; // today and the days - 1 before it
    void clear();

  private:
    eng::Preferences& prefs_;
};

} // namespace game
