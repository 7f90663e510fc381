// Whole-number arithmetic that stops at the ends of its type instead of overflowing: for counts
// and sums that content starts and play adds to.
#pragma once

#include <cstdint>
#include <limits>

namespace eng {

inline std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    std::int32_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int32_t>::max()
                 : std::numeric_limits<std::int32_t>::min();
}

} // namespace eng
