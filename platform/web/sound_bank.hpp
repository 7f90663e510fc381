// The game's sounds, synthesised in the page at start from the same code the build uses for
// the desktop's WAV files (tools/sound), and handed to Web Audio: nothing to download.
#pragma once

#include <set>
#include <string>

namespace web {

// Makes every clip and gives it to the page under its content path ("sounds/click.wav").
// Returns those paths.
std::set<std::string> synthesiseSounds();

} // namespace web
