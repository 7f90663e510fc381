// A quick reader for the plain form most content files are written in: objects, lists, ASCII
// strings with the simple escapes, whole numbers of up to 18 digits, decimal numbers, true,
// false, null, and // and /* */ comments. It gives up, with nothing, on anything else: a
// character or escape beyond that form, a key given twice, nesting deeper than `maxDepth`, or
// any mistake. The checked parser (parseContentJson) then reads the text again and says what
// is wrong, so whatever this reader accepts, the checked one reads to the same value.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace eng {

std::optional<nlohmann::json> readPlainJson(std::string_view text, int maxDepth);

} // namespace eng
