#pragma once

#include "signal.hpp"

#include <span>

namespace sound {

// One short effect clip: how to make it and how loud its peak sits (dBFS).
struct EffectRecipe {
    const char* name; // also the file stem: click -> click.wav
    Buffer (*make)();
    double peakDb;
};

std::span<const EffectRecipe> effectRecipes();

} // namespace sound
