/*
 * Scans a script line from left to right and adds a token for each word. The first mistake stops
 * the scan with `error` set, and the words read before it stay in `tokens`.
 */
#include "platform/headless/script_tokens.hpp"

namespace host {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

TokenizedLine tokenizeLine(std::string_view line) {
    TokenizedLine out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // Other backslashes stay as written: `\n` in quotes gives a backslash and an n.
                // The length check keeps a backslash at the end of the line from reading past it.
                if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                    c = line[++i];
                token.text += c;
            }
            if (!closed) {
                out.error = "a quoted name is not closed";
                return out;
            }
            // `"a"b` is refused rather than split into two words, while `"a"#note` gives the word
            // a. `""` is a word too, empty but marked as quoted.
            if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                out.error = "a blank must follow the closing quote";
                return out;
            }
        } else {
            while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                char c = line[i++];
                if (c == '"') {
                    out.error = "a quote inside a word; quote the whole name";
                    return out;
                }
                if (c == '(' || c == ')') {
                    out.error = "a name with parentheses goes in double quotes";
                    return out;
                }
                token.text += c;
            }
        }
        out.tokens.push_back(std::move(token));
    }
    return out;
}

} // namespace host
