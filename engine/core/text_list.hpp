// A list written as one text, its entries separated by commas: "a, b,c" is {"a", "b", "c"}.
// Blanks around an entry are not part of it; an empty entry is left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

inline std::vector<std::string> splitCommaList(std::string_view text) {
    std::vector<std::string> out;
    while (true) {
        const std::size_t comma = text.find(',');
        std::string_view entry = text.substr(0, comma);
        const std::size_t first = entry.find_first_not_of(' ');
        if (first != std::string_view::npos)
            out.emplace_back(entry.substr(first, entry.find_last_not_of(' ') - first + 1));
        if (comma == std::string_view::npos) return out;
        text.remove_prefix(comma + 1);
    }
}

} // namespace eng
