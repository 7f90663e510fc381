/*
 * Converts loop modes to and from text through one table, which both directions search in order.
 */
#include "engine/tween/loop_type.hpp"

#include "engine/tween/name_key.hpp"

namespace eng {
namespace {

struct LoopName {
    LoopType type;
    std::string_view name;
};
constexpr LoopName kLoopNames[] = {
    {LoopType::None, "none"}, {LoopType::Loop, "loop"}, {LoopType::PingPong, "pingPong"}};

} // namespace

std::optional<LoopType> parseLoop(std::string_view name) {
    std::string n = foldedName(name);
    // Both sides are folded, so "PING_PONG" and the table's "pingPong" meet as "pingpong".
    for (const LoopName& l : kLoopNames)
        if (foldedName(l.name) == n) return l.type;
    return std::nullopt;
}

std::string_view loopName(LoopType type) {
    for (const LoopName& l : kLoopNames)
        if (l.type == type) return l.name;
    return "none";
}

} // namespace eng
