// Animation clips as content writes them.
//
//   {
//     "duration": 0.6,          seconds; optional, defaults to the latest key time
//     "loop": true,             optional, default false (a clip that ends holds its last frame)
//     "tracks": [
//       {"property": "scale",   "keys": [[0, [1, 1]], [0.3, [1.2, 1.2]], [0.6, [1, 1]]]},
//       {"property": "rotation", "path": "Icon", "ease": "easeOut", "keys": [[0, 0], [0.6, 15]]},
//       {"property": "offset",  "keys": [[0, [0, 0]], [0.3, [0, 0.2]]]},
//       {"property": "alpha",   "keys": [[0, 1], [0.6, 0]]},
//       {"property": "tint",    "keys": [[0, [1, 1, 1]], [0.6, [1, 0.5, 0.5, 1]]]}
//     ]
//   }
//
// A key is [time, value]. Values: scale [x, y] multiplies the pose scale (a single number
// scales both axes); rotation degrees added about z; offset [x, y] added to the position in the
// parent's units; alpha a multiplier of the colour's alpha; tint [r, g, b] or [r, g, b, a]
// multipliers of the colour, 0 to 1. "path" names an object below the animated one ("A/B");
// "ease" is linear (default), easeIn, easeOut or easeInOut, used between every two keys.
// Unknown member names are refused so that a misspelt one does not go unnoticed.
#pragma once

#include "engine/anim/animation_clip.hpp"

#include <nlohmann/json.hpp>

namespace eng {

// Throws std::runtime_error naming the member that is wrong ("tracks[0].keys[2]: …").
AnimationClip parseClip(const nlohmann::json& json);

} // namespace eng
