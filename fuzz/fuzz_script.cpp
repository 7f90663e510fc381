// The headless runner's script parser over arbitrary bytes: it never crashes, and every line is
// either a command, nothing (blank or comment), or one error naming that line; the whole-script
// parse agrees with parsing the lines one at a time.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    host::Script script = host::parseScript(text);
    // A leading byte-order mark belongs to no line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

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
