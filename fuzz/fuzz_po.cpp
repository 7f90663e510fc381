// The message catalogue reader over arbitrary bytes: it never crashes, lists at most its
// bounded number of problems, and what it keeps survives being written out as PO and read
// again unchanged, so a text that came in is the text that shows.
#include "engine/text/po_catalogue.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_po: %s: %s\n", what, detail.c_str());
    std::abort();
}

std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '\t') {
            out += "\\t";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::PoCatalogue first = eng::readPoCatalogue(text);
    if (first.problems.size() > 51) fail("too many problems listed", first.problems.back());

    std::string written;
    for (const auto& [key, value] : first.messages) {
        if (value.empty()) fail("an empty text was kept for", key);
        std::size_t bar = key.find('\x04');
        if (bar != std::string::npos) written += "msgctxt " + quoted(key.substr(0, bar)) + "\n";
        std::string id = bar == std::string::npos ? key : key.substr(bar + 1);
        if (id.empty()) fail("an empty msgid was kept", key);
        written += "msgid " + quoted(id) + "\nmsgstr " + quoted(value) + "\n\n";
    }
    const eng::PoCatalogue second = eng::readPoCatalogue(written);
    if (!second.problems.empty()) fail("the written catalogue reads back damaged", written);
    if (second.messages != first.messages) fail("the messages changed on the way", written);
    return 0;
}
