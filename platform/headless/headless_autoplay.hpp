// `shopalong --headless --autoplay [--monkey N] [--runs R]`: the bot plays the ten stores in
// simulated time, R games with seeds --seed, --seed + 1, ... A game that gets stuck is reported
// with its seed, its store and the last 20 trace lines; the others go on. The closing line reads
// "autoplay: P passed, F failed"; exit 1 when any failed.
#pragma once

#include "platform/headless/command_line.hpp"
#include "platform/headless/headless_run.hpp"

#include <ostream>

namespace host {

// With --shots DIR, a game that gets stuck leaves a picture of where: stuck-seedN.png.
int runHeadlessAutoplay(const Options& options, const ShotsMaker& makeShots, std::ostream& out,
                        std::ostream& err);

} // namespace host
