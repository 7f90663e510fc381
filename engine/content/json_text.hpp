// Reading content JSON safely, and showing JSON values inside problem messages.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace eng {

struct ParsedJson {
    bool ok = false;
    nlohmann::json value;
    std::string error; // "invalid JSON: parse error at line 3, column 5: …" when not ok
};

// Parses a content file. Comments (// and /* */) are allowed; nesting deeper than
// content_limits::kMaxJsonDepth is refused. Never throws.
ParsedJson parseContentJson(std::string_view text);

// The value as JSON text, cut short after about 40 characters: `12`, `"circel"`, `[1, 2, 3…`.
std::string shortJson(const nlohmann::json& value);

// A whole number within ±1e9 (repeat and pattern ranges, list sizes).
bool readSmallInteger(const nlohmann::json& value, long long& out);

// The kind of a JSON value in words: "a number", "a string", "a list", "an object", …
const char* jsonKindName(const nlohmann::json& value);

} // namespace eng
