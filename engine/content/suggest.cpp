/*
 * Finds the known name nearest to a mistyped word by edit distance, and joins names into short
 * lists for problem texts. didYouMean gives distance a small limit, so names too far off are
 * dropped early.
 */
#include "engine/content/suggest.hpp"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

// Edit distance ignoring letter case, a swap of two neighbours counting as one edit; gives up
// (returns limit + 1) beyond `limit`.
std::size_t distance(std::string_view a, std::string_view b, std::size_t limit) {
    // The difference in length alone needs that many edits. Adding the limit avoids an unsigned
    // subtraction that could wrap.
    if (a.size() > b.size() + limit || b.size() > a.size() + limit) return limit + 1;
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    };
    // Three rows are enough: a swap looks two rows back. "colro" is one edit from "color" this
    // way, not two.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        std::size_t best = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1,
                               previous[j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                row[j] = std::min(row[j], before[j - 2] + 1);
            best = std::min(best, row[j]);
        }
        if (best > limit) return limit + 1;
        before.swap(previous);
        previous.swap(row);
    }
    return previous[b.size()];
}

} // namespace

std::string didYouMean(std::string_view word, const std::vector<std::string>& known) {
    if (word.empty() || word.size() > 200) return {};
    // Short words allow one slip, longer ones two.
    const std::size_t limit = word.size() <= 4 ? 1 : 2;
    const std::string* best = nullptr;
    // Starts at the value distance returns for "too far", so such names never win; among equals
    // the first stays.
    std::size_t bestDistance = limit + 1;
    for (const std::string& k : known) {
        std::size_t d = distance(word, k, limit);
        if (d < bestDistance) {
            bestDistance = d;
            best = &k;
        }
    }
    // Equal text needs no hint, but "Color" for "color" has distance 0 and is still suggested.
    if (!best || *best == word) return {};
    return " (did you mean \"" + *best + "\"?)";
}

std::string joinNames(const std::vector<std::string>& names, std::size_t max) {
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < max; ++i) {
        if (i) out += ", ";
        out += names[i];
    }
    // The number counts the names already shown as well.
    if (names.size() > max) out += ", … (" + std::to_string(names.size()) + " in all)";
    return out;
}

} // namespace eng
