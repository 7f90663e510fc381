// Which addresses the web host opens: web links only. A "javascript:" or "data:" address
// opened from the page would run inside it.
#pragma once

#include <string_view>

namespace web {

inline bool isWebLink(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    // No control characters or blanks anywhere: browsers drop some of them, which could turn
    // "java\tscript:" into a script address after this check.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return startsWith("https://") || startsWith("http://");
}

} // namespace web
