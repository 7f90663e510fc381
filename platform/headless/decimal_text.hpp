// Decimal numbers written by people (scripts, the command line), read the same way on every
// compiler: `std::from_chars` for double is missing from some standard libraries (emscripten's).
#pragma once

#include <optional>
#include <string_view>

namespace host {

// The whole of `text` as a decimal number ("1.5", "-2", ".25", "3e2"), or nothing. No blanks,
// no leading '+', no hexadecimal, no locale: the decimal point is always '.'. "inf" and "nan"
// are read as such; callers that need a finite number check it.
std::optional<double> parseDecimal(std::string_view text);

} // namespace host
