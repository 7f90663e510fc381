/*
 * Parses content text into a JSON tree, and puts JSON values into words for problem messages. Text
 * first goes to readPlainJson; when that gives nothing, the library's SAX parser reads it again
 * through DepthLimitedTree, which builds the tree or leaves an error. Both readers share the depth
 * limit, and the SAX path also reports positions. The remaining helpers work on single values that
 * are already parsed.
 */
#include "engine/content/json_text.hpp"

#include "engine/content/limits.hpp"
#include "engine/content/plain_json.hpp"
#include "engine/core/tracking_iterator.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace eng {

namespace {

// "line 3, column 5" of the byte at `offset`.
std::string lineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column =
        lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the tree while it watches the nesting depth, refuses a key given twice in one object
// (the tree would keep only the last) and catches syntax errors with their position: text nested
// too deep is refused before it grows the tree any further.
class DepthLimitedTree final : public nlohmann::json_sax<nlohmann::json> {
  public:
    // `out`, the text and the cursor are held by reference or pointer, so they must outlive the
    // parse.
    DepthLimitedTree(nlohmann::json& out, std::string_view text, const char* const* furthest)
        : text_(text), furthest_(furthest), tree_(out, /*allow_exceptions*/ false) {}

    // Stays empty unless a callback here refused the text; the caller then falls back to a plain
    // "invalid JSON".
    std::string error;

    bool null() override { return tree_.null(); }
    bool boolean(bool v) override { return tree_.boolean(v); }
    bool number_integer(number_integer_t v) override { return tree_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return tree_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& text) override {
        return tree_.number_float(v, text);
    }
    bool string(string_t& v) override { return tree_.string(v); }
    bool binary(binary_t& v) override { return tree_.binary(v); }
    bool start_object(std::size_t n) override {
        // in_place makes an empty set, while an open list gets an empty optional; the two must
        // stay in step with the nesting so that back() is the innermost one.
        keys_.emplace_back(std::in_place);
        return deeper() && tree_.start_object(n);
    }
    bool key(string_t& v) override {
        // A key only comes directly inside an object, so back() holds a set here.
        if (!keys_.back()->insert(v).second) {
            // The parser has just read the key's closing quote.
            const std::size_t end = static_cast<std::size_t>(*furthest_ - text_.data());
            // Steps back over the key and its two quotes: for a one-letter key ending at 10, start
            // is 7. The test keeps the unsigned subtraction from wrapping below zero.
            const std::size_t start = end >= v.size() + 2 ? end - v.size() - 2 : 0;
            error = "invalid JSON: the key " + shortJson(v) + " is given twice in one object (at " +
                    lineAndColumn(text_, start) + ")";
            return false;
        }
        return tree_.key(v);
    }
    bool end_object() override {
        keys_.pop_back();
        return shallower() && tree_.end_object();
    }
    bool start_array(std::size_t n) override {
        keys_.emplace_back();
        return deeper() && tree_.start_array(n);
    }
    bool end_array() override {
        keys_.pop_back();
        return shallower() && tree_.end_array();
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " tag, keep the position.
        if (auto tag = what.find("] "); what.rfind("[json.exception", 0) == 0 && tag != what.npos)
            what = what.substr(tag + 2);
        error = "invalid JSON: " + what;
        return false;
    }

  private:
    bool deeper() {
        // Lists and objects share one count, raised before the test: depth 64 passes, 65 is
        // refused. Returning false stops the parser before tree_ sees the new level.
        if (++depth_ <= content_limits::kMaxJsonDepth) return true;
        error = "invalid JSON: lists and objects nest deeper than " +
                std::to_string(content_limits::kMaxJsonDepth) + " levels";
        return false;
    }
    bool shallower() {
        --depth_;
        return true;
    }
    std::string_view text_;
    // Points to the caller's cursor variable, so each read gives how far the parser has come by
    // then.
    const char* const* furthest_;
    int depth_ = 0;
    // The keys seen so far in each open object (nothing for an open list).
    std::vector<std::optional<std::set<std::string, std::less<>>>> keys_;
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> tree_;
};

} // namespace

ParsedJson parseContentJson(std::string_view text) {
    ParsedJson out;
    // The parser takes a NUL byte for the end of the text: whatever follows would pass unseen.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        out.error = "invalid JSON: a NUL byte at " + lineAndColumn(text, nul);
        return out;
    }
    // An empty result is not yet an error: the full parser below gets the same text and decides.
    if (std::optional<nlohmann::json> plain = readPlainJson(text, content_limits::kMaxJsonDepth)) {
        out.ok = true;
        out.value = std::move(*plain);
        return out;
    }
    try {
        // Both iterators and the tree share this one cursor; it has to exist before them.
        const char* furthest = text.data();
        DepthLimitedTree tree(out.value, text, &furthest);
        // Strict mode makes anything but space or comments after the value an error.
        bool sound = nlohmann::json::sax_parse(
            TrackingIterator(text.data(), &furthest),
            TrackingIterator(text.data() + text.size(), &furthest), &tree,
            nlohmann::json::input_format_t::json, /*strict*/ true, /*ignore_comments*/ true);
        if (!sound) {
            // The tree may be half built, so the whole result is reset before the error is set.
            out = ParsedJson{};
            out.error = tree.error.empty() ? "invalid JSON" : tree.error;
            return out;
        }
        out.ok = true;
    } catch (const std::exception& e) {
        out = ParsedJson{};
        out.error = std::string("invalid JSON: ") + e.what();
    }
    return out;
}

std::string shortJson(const nlohmann::json& value) {
    constexpr std::size_t kMax = 40;
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw while a message
    // is being made.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= kMax) return text;
    std::size_t cut = kMax;
    // Moves the cut back to the start of a character. With a two-byte letter at bytes 39 and 40,
    // text[40] is a continuation byte, so the cut becomes 39 and the letter is dropped whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "…";
}

bool readSmallInteger(const nlohmann::json& value, long long& out) {
    constexpr long long kLimit = 1000000000;
    // Unsigned comes first because is_number_integer() is true for it too, and a huge unsigned
    // value read as int64 would turn negative. Floats such as 2.0 are refused; `out` is left alone
    // on failure.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kLimit)) return false;
        out = static_cast<long long>(u);
        return true;
    }
    if (!value.is_number_integer()) return false;
    auto i = value.get<std::int64_t>();
    if (i > kLimit || i < -kLimit) return false;
    out = i;
    return true;
}

const char* jsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "true or false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "a number";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        // Reached by binary and discarded values.
        return "an unusual value";
    }
}

} // namespace eng
