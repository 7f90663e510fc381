// A 64-bit fingerprint of a file's bytes, to tell whether a file is still the one something was
// made from. Not for telling friends from foes: it only has to notice an edit.
#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

std::uint64_t contentHash(std::string_view bytes);

} // namespace eng
