// Every preferences write shows in the trace: `pref <key> <value>` once the value is stored
// (durably, where the store can be), `pref-unsaved <key> <value>` when it could not be and
// lasts for the session only.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/services.hpp"

namespace eng {

inline void tracePrefWrite(Trace* trace, std::string_view key, int value, bool stored = true) {
    if (!trace) return;
    std::string detail(key);
    detail += ' ';
    detail += std::to_string(value);
    trace->event(stored ? "pref" : "pref-unsaved", detail);
}

} // namespace eng
