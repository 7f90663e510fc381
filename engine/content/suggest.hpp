// Helping the author past a typo: the near miss among the names that would have been known.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// ` (did you mean "color"?)` when one of `known` is close to `word`, otherwise empty.
std::string didYouMean(std::string_view word, const std::vector<std::string>& known);

// "a, b, c" with at most `max` names, then ", … (N in all)".
std::string joinNames(const std::vector<std::string>& names, std::size_t max = 12);

} // namespace eng
