// Text from outside (a script line, a file name, a key) made safe to print on a terminal or in a
// log: valid UTF-8 stays as it is; control characters and bytes that are not valid UTF-8 are
// shown as \xNN, and the invisible marks of text direction and the byte-order mark as \uNNNN,
// so garbage can neither scramble the terminal nor hide what was wrong.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// At most `maxBytes` of the input are shown; a longer one ends in "…".
std::string printableText(std::string_view text, std::size_t maxBytes = 4096);

} // namespace eng
