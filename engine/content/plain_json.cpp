/*
 * Parses JSON text in one forward pass by recursive descent, giving up at the first thing it does
 * not handle. read() skips space, readValue() picks a reader by the first character, and objects
 * and lists call back into readValue() for their contents. The readers share one cursor, at_,
 * which is not moved back after a failure: a false goes straight up to read(), which drops the
 * half-built value and returns nothing.
 */
#include "engine/content/plain_json.hpp"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

using json = nlohmann::json;

// The text is a view with no terminating zero to stop at, so the cursor has to be compared with
// end_ before it is read. The cursor is used up by read(), so a reader serves for one text.
class PlainReader {
  public:
    PlainReader(std::string_view text, int maxDepth)
        : at_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    // Text left after the value, as in "1 2", is refused. The text "null" gives an optional that
    // holds a JSON null, which differs from the empty optional of a failure.
    std::optional<json> read() {
        json value;
        if (!skipSpace() || !readValue(value, 0) || !skipSpace() || at_ != end_)
            return std::nullopt;
        return value;
    }

  private:
    // Whitespace and comments, as the checked parser skips them before every token.
    bool skipSpace() {
        while (at_ != end_) {
            const char c = *at_;
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++at_;
            } else if (c == '/') {
                if (end_ - at_ < 2) return false;
                if (at_[1] == '/') {
                    at_ += 2;
                    while (at_ != end_ && *at_ != '\n' && *at_ != '\r')
                        ++at_;
                } else if (at_[1] == '*') {
                    at_ += 2;
                    for (;;) {
                        if (end_ - at_ < 2) return false;
                        if (at_[0] == '*' && at_[1] == '/') break;
                        ++at_;
                    }
                    at_ += 2;
                } else {
                    return false;
                }
            } else {
                return true;
            }
        }
        return true;
    }

    bool literal(std::string_view word) {
        // The length is compared first so that the view does not reach past the end. What follows
        // the word is left to the caller: in "trueish" the "i" fails there, being no comma,
        // bracket or end.
        if (static_cast<std::size_t>(end_ - at_) < word.size() ||
            std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    // `depth` is the number of objects and lists around the value. With maxDepth 2, [[1]] is read
    // and [[[1]]] is refused; plain values add no level. The limit also bounds the recursion.
    bool readValue(json& out, int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
        case '{':
            return readObject(out, depth + 1);
        case '[':
            return readList(out, depth + 1);
        case '"': {
            std::string s;
            if (!readString(s)) return false;
            out = std::move(s);
            return true;
        }
        case 't':
            // Set before the word is checked, which does no harm: a false discards the whole
            // result.
            out = true;
            return literal("true");
        case 'f':
            out = false;
            return literal("false");
        case 'n':
            out = nullptr;
            return literal("null");
        default:
            return readNumber(out);
        }
    }

    bool readObject(json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++at_; // {
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        if (!skipSpace() || at_ == end_) return false;
        if (*at_ == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            std::string key;
            if (at_ == end_ || *at_ != '"' || !readString(key) || !skipSpace() || at_ == end_ ||
                *at_ != ':')
                return false;
            ++at_;
            // The member is made as null and then filled in place, so nothing is copied.
            // References into the map stay valid while nested values are read.
            auto [it, fresh] = members.try_emplace(std::move(key));
            if (!fresh) return false; // given twice: the checked parser names it
            if (!skipSpace() || !readValue(it->second, depth) || !skipSpace() || at_ == end_)
                return false;
            if (*at_ == '}') {
                ++at_;
                return true;
            }
            if (*at_ != ',') return false;
            ++at_;
            // The loop starts again by asking for a quote, so a comma before the closing brace is
            // refused.
            if (!skipSpace()) return false;
        }
    }

    bool readList(json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++at_; // [
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        if (!skipSpace() || at_ == end_) return false;
        if (*at_ == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            // The new item is made first and read in place; nested values grow their own lists, so
            // items.back() stays valid meanwhile. In "[1,]" the item after the comma starts with
            // ']', which readNumber() refuses.
            items.emplace_back();
            if (!readValue(items.back(), depth) || !skipSpace() || at_ == end_) return false;
            if (*at_ == ']') {
                ++at_;
                return true;
            }
            if (*at_ != ',') return false;
            ++at_;
            if (!skipSpace()) return false;
        }
    }

    // ASCII text with the one-letter escapes; \u and bytes beyond ASCII are left to the checked
    // parser, which also checks that they make valid UTF-8.
    bool readString(std::string& out) {
        ++at_; // "
        // `start` marks the first character not yet copied. Ordinary characters are added in runs:
        // for ab\ncd, "ab" is added at the backslash, then the line break, and "cd" at the closing
        // quote.
        const char* start = at_;
        while (at_ != end_) {
            // Where char is signed, bytes from 0x80 up would be negative and pass for control
            // characters; unsigned, they compare as meant.
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out.append(start, at_);
                ++at_;
                return true;
            }
            if (c < 0x20 || c >= 0x80) return false;
            if (c != '\\') {
                ++at_;
                continue;
            }
            out.append(start, at_);
            // A backslash as the last character has no letter after it to look at.
            if (end_ - at_ < 2) return false;
            switch (at_[1]) {
            case '"':
            case '\\':
            case '/':
                out += at_[1];
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default:
                return false;
            }
            at_ += 2;
            start = at_;
        }
        return false;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: a whole number is unsigned unless it has a
    // minus, and a decimal one is read by strtod with the locale's decimal point, as the checked
    // parser reads them.
    bool readNumber(json& out) {
        // Also reached for characters that start no value at all, such as ']' or a letter; the
        // test for a first digit turns them away.
        const char* start = at_;
        const bool negative = at_ != end_ && *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_ || !digit(*at_)) return false;
        if (*at_ == '0') {
            ++at_;
            // JSON allows no leading zeros, so "012" is refused while "0" and "0.5" go on.
            if (at_ != end_ && digit(*at_)) return false;
        } else {
            while (at_ != end_ && digit(*at_))
                ++at_;
        }
        const char* wholeEnd = at_;
        bool decimal = false;
        if (at_ != end_ && *at_ == '.') {
            decimal = true;
            ++at_;
            if (at_ == end_ || !digit(*at_)) return false;
            while (at_ != end_ && digit(*at_))
                ++at_;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            decimal = true;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !digit(*at_)) return false;
            while (at_ != end_ && digit(*at_))
                ++at_;
        }
        if (!decimal) {
            const char* digits = start + (negative ? 1 : 0);
            // The largest number of 18 digits, 999999999999999999, is below 2^63, so neither the
            // sum below nor the signed conversion can overflow. The minus is not counted as a
            // digit.
            if (wholeEnd - digits > 18) return false; // might not fit: the checked parser decides
            std::uint64_t n = 0;
            for (const char* p = digits; p != wholeEnd; ++p)
                n = n * 10 + static_cast<std::uint64_t>(*p - '0');
            // The stored type follows the sign: 12 becomes an unsigned number and -12 a signed
            // one.
            if (negative)
                out = -static_cast<std::int64_t>(n);
            else
                out = n;
            return true;
        }
        // strtod needs a terminating zero, which the text may lack, and the copy can have its
        // decimal point changed. Where the locale uses a comma, "1.5" is passed as "1,5";
        // otherwise strtod would stop after the 1.
        std::string token(start, at_);
        const char point = *std::localeconv()->decimal_point;
        if (point != '.')
            for (char& c : token)
                if (c == '.') c = point;
        char* parsedEnd = nullptr;
        const double value = std::strtod(token.c_str(), &parsedEnd);
        // The whole token must have been used, and a number too large for a double, such as 1e999,
        // comes back infinite and is refused.
        if (parsedEnd != token.c_str() + token.size() || !std::isfinite(value)) return false;
        out = value;
        return true;
    }

    const char* at_;
    const char* end_;
    int maxDepth_;
};

} // namespace

// The result owns its strings, so `text` need only live for the length of this call.
std::optional<nlohmann::json> readPlainJson(std::string_view text, int maxDepth) {
    return PlainReader(text, maxDepth).read();
}

} // namespace eng
