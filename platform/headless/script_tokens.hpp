// Splits one script line into words. Words are separated by blanks; a word in double quotes may
// hold blanks, parentheses and `#` (write \" and \\ for a quote and a backslash inside one).
// An unquoted `#` starts a comment that runs to the end of the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct Token {
    std::string text;
    bool quoted = false;
};

struct TokenizedLine {
    std::vector<Token> tokens;
    std::string error; // empty when the line splits cleanly
};

TokenizedLine tokenizeLine(std::string_view line);

} // namespace host
