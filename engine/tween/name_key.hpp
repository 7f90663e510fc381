// Spelling-tolerant lookups for tween settings: keys compare case-insensitively, names of curves
// and loop modes also ignore "-", "_" and spaces ("ping-pong", "easeInOut_Quad").
#pragma once

#include <string>
#include <string_view>

namespace eng {

inline std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

inline std::string foldedName(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : lowerAscii(s))
        if (c != '-' && c != '_' && c != ' ') out.push_back(c);
    return out;
}

} // namespace eng
