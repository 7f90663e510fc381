// Every preferences write shows in the trace as `pref <key> <value>`.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/services.hpp"

namespace eng {

inline void tracePrefWrite(Trace* trace, std::string_view key, int value) {
    if (!trace) return;
    std::string detail(key);
    detail += ' ';
    detail += std::to_string(value);
    trace->event("pref", detail);
}

} // namespace eng
