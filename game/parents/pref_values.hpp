// Small helpers over the preferences store for the records kept about play: a write only when
// the value changes (every write rewrites the file durably), and a read that keeps a value from
// a damaged file inside the range the records use.
#pragma once

#include "engine/platform/services.hpp"

#include <algorithm>
#include <string_view>

namespace game {

inline void setIfChanged(eng::Preferences& prefs, std::string_view key, int value) {
    if (prefs.getInt(key) != value || (value != 0 && !prefs.hasKey(key))) prefs.setInt(key, value);
}

// A missing key reads as 0; a value outside lowest … highest reads as the nearer end.
inline int readBounded(const eng::Preferences& prefs, std::string_view key, int lowest,
                       int highest) {
    return std::clamp(prefs.getInt(key), lowest, highest);
}

// a + b, held at `cap` instead of overflowing.
inline int addCapped(int a, int b, int cap) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, 0, cap));
}

} // namespace game
