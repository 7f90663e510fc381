// The quick reader of plain content JSON against nlohmann's parser over arbitrary bytes: what
// the quick reader accepts, nlohmann reads (comments allowed) to the same tree, value for value
// and kind for kind (a whole number stays whole, a decimal stays decimal), so a content file
// means the same whichever reader took it.
#include "engine/content/plain_json.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kDepth = 64;

[[noreturn]] void fail(const char* what, const std::string& where) {
    std::fprintf(stderr, "fuzz_plain_json: %s at %s\n", what, where.c_str());
    std::abort();
}

void expectSame(const nlohmann::json& quick, const nlohmann::json& checked, const std::string& at) {
    if (quick.type() != checked.type()) fail("the two readers give different kinds", at);
    if (quick.is_object()) {
        if (quick.size() != checked.size()) fail("objects of different sizes", at);
        for (auto it = quick.begin(); it != quick.end(); ++it) {
            auto other = checked.find(it.key());
            if (other == checked.end())
                fail("a key only the quick reader has", at + "." + it.key());
            expectSame(it.value(), *other, at + "." + it.key());
        }
    } else if (quick.is_array()) {
        if (quick.size() != checked.size()) fail("lists of different lengths", at);
        for (std::size_t i = 0; i < quick.size(); ++i)
            expectSame(quick[i], checked[i], at + "[" + std::to_string(i) + "]");
    } else if (quick != checked) {
        fail("different values", at);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A content file holding a NUL is refused before either reader sees it (parseContentJson),
    // and nlohmann ends a comment at one.
    if (text.find('\0') != std::string_view::npos) return 0;
    std::optional<nlohmann::json> quick = eng::readPlainJson(text, kDepth);
    if (!quick) return 0;
    nlohmann::json checked = nlohmann::json::parse(text.begin(), text.end(), nullptr,
                                                   /*allow_exceptions=*/false,
                                                   /*ignore_comments=*/true);
    if (checked.is_discarded()) fail("the quick reader took what nlohmann refuses", "the top");
    expectSame(*quick, checked, "the top");
    return 0;
}
