// The last steps every clip takes before anyone hears it: edge fades and the peak level for
// effects, the peak level for the music. The build's synth_sounds and the web page (which
// synthesises the sounds at start instead of downloading them) both finish clips here, so the
// two always sound the same.
#pragma once

#include "effects.hpp"
#include "music.hpp"
#include "signal.hpp"

namespace sound {

constexpr double kEffectFadeIn = 0.003;
constexpr double kEffectFadeOut = 0.015;
constexpr double kMusicPeakDb = -12;

inline Buffer finishedEffect(const EffectRecipe& recipe) {
    Buffer b = recipe.make();
    fadeEdges(b, kEffectFadeIn, kEffectFadeOut);
    scaleToPeakDb(b, recipe.peakDb);
    return b;
}

inline Buffer finishedMusic() {
    Buffer b = makeMusicLoop();
    scaleToPeakDb(b, kMusicPeakDb);
    return b;
}

} // namespace sound
