// The clips the page's sound maker synthesises, by content path ("sounds/click.wav"): every
// effect of tools/sound and the music. Clips the content lists beyond these (recorded ones)
// travel as files.
#pragma once

#include "sound/effects.hpp"

#include <string>
#include <vector>

namespace web {

inline const char* kMusicFile = "sounds/music.wav";

inline std::vector<std::string> synthesisedSoundFiles() {
    std::vector<std::string> files;
    for (const sound::EffectRecipe& recipe : sound::effectRecipes())
        files.push_back(std::string("sounds/") + recipe.name + ".wav");
    files.push_back(kMusicFile);
    return files;
}

} // namespace web
