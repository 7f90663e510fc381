// The decorative motions an element can carry, by the names content uses for them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

enum class iTweenActionType : std::int32_t {
    SCALE = 0,
    ROTATE = 1,
    BLINKEYE = 2,
    ROTATE360 = 3,
    ROTATE360FLIPY = 4,
    SHAKE = 5,
    PUNCH = 6,
    BLINK = 7,
    SCALESIZE = 8,
};

// In value order: kActionTypeNames[v] names the value v.
inline constexpr std::array<std::string_view, 9> kActionTypeNames = {
    "SCALE", "ROTATE", "BLINKEYE", "ROTATE360", "ROTATE360FLIPY",
    "SHAKE", "PUNCH",  "BLINK",    "SCALESIZE"};

} // namespace game
