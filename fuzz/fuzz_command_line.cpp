// The command line over arbitrary arguments (the input split at NUL bytes): the parser never
// crashes, and a command line it accepts is one whose options a second parse reads the same.
#include "platform/headless/command_line.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_command_line: %s\n", what);
    std::abort();
}

bool same(const host::Options& a, const host::Options& b) {
    return a.help == b.help && a.headless == b.headless && a.validate == b.validate &&
           a.window == b.window && a.trace == b.trace && a.seed == b.seed &&
           a.content == b.content && a.prefs == b.prefs && a.script == b.script &&
           a.shots == b.shots && a.maxSeconds == b.maxSeconds;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    while (!text.empty() && args.size() < 64) {
        std::size_t cut = text.find('\0');
        args.emplace_back(text.substr(0, cut));
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    host::ParsedOptions parsed = host::parseCommandLine(args, "content");
    if (!parsed.error.empty()) return 0;

    const host::Options& o = parsed.options;
    if (!std::isfinite(o.maxSeconds) || o.maxSeconds <= 0) fail("a time limit that never ends");
    if (o.content.empty()) fail("an empty content folder");
    if (!same(host::parseCommandLine(args, "content").options, o)) fail("a second parse differs");
    (void)host::usageText(o.content);
    return 0;
}
