// How many stores and goods the game has (store k is 1 … 10, good N is 1 … 92), for the records
// that keep them as numbers.
#pragma once

namespace game {

inline constexpr int kStoreCount = 10;
inline constexpr int kGoodCount = 92;

} // namespace game
