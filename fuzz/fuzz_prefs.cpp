// The preferences reader over arbitrary bytes: it never crashes, and what it keeps survives a
// write and a second read unchanged (decode, encode, decode gives the same values and a sound
// file), so a damaged file rescued once stays rescued.
#include "engine/prefs/prefs_file_format.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_prefs: %s: %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::DecodedPrefs first = eng::decodePrefs(text);

    eng::PrefsValues storable;
    for (const auto& [key, value] : first.values)
        if (eng::isStorableKey(key)) storable.emplace(key, value);

    const std::string written = eng::encodePrefs(first.values);
    eng::DecodedPrefs second = eng::decodePrefs(written);
    if (!second.problem.empty()) fail("the written file reads back damaged", second.problem);
    if (second.values != storable) fail("the values changed on the way", written);
    if (eng::encodePrefs(second.values) != written) fail("a second write differs", written);
    return 0;
}
