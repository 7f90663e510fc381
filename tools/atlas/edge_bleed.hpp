#pragma once

#include <SDL.h>

namespace atlas {

// Gives the clear pixels next to a picture the colour of the picture's edge (their alpha stays
// 0), `passes` pixels out. A filtered draw mixes an edge pixel with its clear neighbours; with
// straight alpha (SDL's software renderer) clear black neighbours would darken the edge into a
// grey fringe. The surface is RGBA32.
void bleedEdges(SDL_Surface* s, int passes);

} // namespace atlas
