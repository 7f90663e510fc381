// How a tween goes on after a pass: it ends, restarts from the beginning, or runs back and forth.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

enum class LoopType { None, Loop, PingPong };

// "none", "loop", "pingPong" (also "ping-pong"), in any case; nothing when unknown.
std::optional<LoopType> parseLoop(std::string_view name);
std::string_view loopName(LoopType type);

} // namespace eng
