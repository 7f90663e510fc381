// The preferences file is a JSON object mapping key strings to 32-bit integers.
// Reading is forgiving: every entry that can still be trusted is kept and the rest is
// described in `problem`, so a damaged file costs as little saved progress as possible.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

using PrefsValues = std::map<std::string, int, std::less<>>;

struct DecodedPrefs {
    PrefsValues values;  // the entries that could be read
    std::string problem; // empty when the file was sound; otherwise what is wrong with it
};

DecodedPrefs decodePrefs(std::string_view text);

// Pretty-printed, sorted by key, ends with a newline. Keys that JSON cannot hold (text that is
// not valid UTF-8) are left out; see isStorableKey.
std::string encodePrefs(const PrefsValues& values);

bool isStorableKey(std::string_view key);

} // namespace eng
