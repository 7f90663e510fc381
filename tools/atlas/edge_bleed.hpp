#pragma once

#include <SDL.h>

namespace atlas {

// Gives the clear pixels next to a picture the colour of the picture's edge (their alpha stays
// 0), `passes` pixels out. A filtered draw mixes an edge pixel with its clear neighbours; with
// straight alpha (SDL's software renderer) clear black neighbours would darken the edge into a
// grey fringe. Four bytes a pixel, alpha last (RGBA32, or ARGB8888 on a little-endian machine).
void bleedEdges(SDL_Surface* s, int passes);

} // namespace atlas
