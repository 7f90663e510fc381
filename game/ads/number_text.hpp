// A double as the common managed runtimes print it by default: the fewest digits that read back
// as the same number, plain up to 15 integer digits and down to 0.0001, with an exponent
// ("1E+15", "1E-05") beyond.
#pragma once

#include <string>

namespace game {

std::string defaultNumberText(double value);

} // namespace game
