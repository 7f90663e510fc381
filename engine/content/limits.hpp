// Bounds that keep broken or hostile content from exhausting the stack or the memory of the
// loader. Real content stays far below each of them.
#pragma once

#include <cstddef>

namespace eng::content_limits {

inline constexpr int kMaxJsonDepth = 64;                // nesting of arrays and objects in one file
inline constexpr int kMaxValueDepth = 256;              // nesting after parameters are put in
inline constexpr int kMaxUseDepth = 16;                 // a fragment using a fragment using …
inline constexpr int kMaxTreeDepth = 100;               // objects below objects
inline constexpr long kMaxRepeat = 10000;               // copies made by one repeat or list pattern
inline constexpr std::size_t kMaxObjects = 50000;       // objects made by the whole content
inline constexpr std::size_t kMaxValues = 2000000;      // JSON values made by expanding fragments
inline constexpr std::size_t kMaxTextBytes = 32u << 20; // text built from parameters
inline constexpr std::size_t kMaxReferences = 1000000;  // paths resolved for the whole content
inline constexpr std::size_t kMaxPathSteps = 5000000;   // objects looked at while following them

} // namespace eng::content_limits
