#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace atlas {

// Decodes UTF-8 into code points; nullopt on a malformed sequence.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);

// Code points that only modify the glyph before them and need no glyph of their own.
bool isModifierCodePoint(char32_t cp);

} // namespace atlas
