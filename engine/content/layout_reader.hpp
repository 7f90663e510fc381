// The "rect" of a UI object, in the parent rectangle's pixels:
//   "anchor": [x, y]                     both anchors at one point ([0, 0] lower left, [1, 1]
//                                        upper right of the parent); or
//   "anchorMin": [x, y], "anchorMax": [x, y];
//   "stretch": true                      anchors 0..1, size 0: fills the parent;
//   "pivot": [x, y]                      default [0.5, 0.5];
//   "size": [w, h]                       added to the span of the anchors (with anchors apart,
//                                        0 is as wide as they are); default [100, 100], or
//                                        [0, 0] with stretch;
//   "pos": [x, y]                        the anchored position.
#pragma once

#include "engine/content/problems.hpp"
#include "engine/core/object.hpp"

#include <nlohmann/json.hpp>

namespace eng {

// Reads `value` into `rect`; every problem goes to the current place. False when malformed.
bool readRect(const nlohmann::json& value, RectLayout& rect, Problems& problems);

} // namespace eng
