/*
 * Rebuilds a second count from the broken-down local time, so the zone's offset, summer time
 * included, is already in it.
 */
#include "engine/platform/calendar.hpp"
#include "engine/platform/services.hpp"

#include <ctime>

namespace eng {

std::int64_t WallClock::localSeconds() const {
    const std::int64_t since1970 = unixSeconds();
    std::time_t now = static_cast<std::time_t>(since1970);
    std::tm local{};
    // Without a local conversion the unshifted seconds are returned.
    if (!localtime_r(&now, &local)) return since1970;
    std::int64_t days = daysFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
    return days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

} // namespace eng
