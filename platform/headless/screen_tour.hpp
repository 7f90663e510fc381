// Stops that bring a freshly booted game (seed 1) to each of its screens through a script's real
// taps and drags, for checks that look at every screen: the layout on any screen shape, every
// touch answered.
#pragma once

#include <string>
#include <vector>

namespace host {

struct TourStop {
    std::string name;
    std::string script; // script lines, from the main menu just after boot
};

const std::vector<TourStop>& screenTour();

} // namespace host
