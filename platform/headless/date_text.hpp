// A moment on the local calendar as people write it in a script or on the command line:
// "2026-03-04" (its midnight) or "2026-03-04T23:58" (hours and minutes, 24-hour clock).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

// Local seconds since 1970-01-01 00:00 (eng::WallClock's scale), or nothing when `text` is not
// such a date, or names a day that does not exist (2026-02-30) or a year outside 1970 … 9999.
std::optional<std::int64_t> parseLocalDateTime(std::string_view text);

} // namespace host
