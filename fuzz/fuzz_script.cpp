// The headless runner's script parser over arbitrary bytes: it never crashes, and every line is
// either a command, nothing (blank or comment), or one error naming that line; the whole-script
// parse agrees with parsing the lines one at a time. A script with blocks (`repeat N` … `end`,
// `include FILE`) repeats lines and adds errors of its own (a block no `end` closes), so there
// every command and error only has to name a line of the text.
#include "platform/headless/script.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, int line) {
    std::fprintf(stderr, "fuzz_script: line %d: %s\n", line, what);
    std::abort();
}

// A line the whole parse may read as part of a block: its first word is repeat, end or include.
// The blanks before it are the tokenizer's: space, tab and carriage return.
bool mayBeBlockLine(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return false;
    line.remove_prefix(first);
    for (std::string_view word : {"repeat", "end", "include"})
        if (line.starts_with(word) && (line.size() == word.size() || line[word.size()] == ' ' ||
                                       line[word.size()] == '\t' || line[word.size()] == '\r'))
            return true;
    return false;
}

int countLines(std::string_view text) {
    int lines = 1;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    host::Script script = host::parseScript(text);
    // A leading byte-order mark belongs to no line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    bool blocks = false;
    for (std::size_t start = 0; start <= text.size() && !blocks;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        blocks = mayBeBlockLine(text.substr(start, end - start));
        start = end + 1;
    }
    if (blocks) {
        const int lines = countLines(text);
        for (const host::Command& c : script.commands)
            if (c.line < 1 || c.line > lines) fail("a command on no line of the text", c.line);
        for (const host::ScriptError& e : script.errors)
            if (e.line < 1 || e.line > lines) fail("an error on no line of the text", e.line);
        return 0;
    }

    std::size_t command = 0, error = 0;
    int lineNumber = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        host::ParsedLine one = host::parseLine(text.substr(start, end - start), lineNumber);
        if (one.isCommand && !one.error.empty()) fail("both a command and an error", lineNumber);
        if (one.isCommand) {
            if (command >= script.commands.size() || script.commands[command].line != lineNumber)
                fail("a command the whole parse does not have", lineNumber);
            if (script.commands[command].repeat < 1) fail("a repeat count below 1", lineNumber);
            ++command;
        } else if (!one.error.empty()) {
            if (error >= script.errors.size() || script.errors[error].line != lineNumber)
                fail("an error the whole parse does not have", lineNumber);
            ++error;
        }
        start = end + 1;
    }
    if (command != script.commands.size() || error != script.errors.size())
        fail("the whole parse has more lines than the text", lineNumber);
    return 0;
}
