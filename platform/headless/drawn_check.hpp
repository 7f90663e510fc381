// What a frame shows of some objects, read from the display list every renderer draws: whether
// the items of a holder stand apart (no two of their pictures overlap) and whether anything of
// an object can still be seen. Each returns what is wrong, empty when all is well.
#pragma once

#include <string>

namespace eng {
class Object;
class World;
} // namespace eng

namespace host {

// The active direct children of `holder` that draw themselves: none covers another, and with
// `count` >= 0 there are exactly that many.
std::string itemsOverlapping(const eng::World& world, const eng::Object& holder, int count);

// Nothing of `root` or under it is drawn with any colour.
std::string stillSeen(const eng::World& world, const eng::Object& root);

} // namespace host
