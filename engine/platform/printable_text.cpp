#include "engine/platform/printable_text.hpp"

#include <cstdint>

namespace eng {

namespace {

// Length of the valid UTF-8 sequence starting at `at`, or 0 when the bytes there are not one
// (overlong forms, surrogates and values above U+10FFFF included).
std::size_t utf8Length(std::string_view s, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(at);
    std::size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4;
    else
        return 0;
    if (at + n > s.size()) return 0;
    // Second-byte ranges that rule out overlong forms, surrogates and values past U+10FFFF.
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
    if (byte(at + 1) < lo || byte(at + 1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    // C1 control characters (U+0080 … U+009F) are escaped too.
    if (c == 0xC2 && byte(at + 1) < 0xA0) return 0;
    return n;
}

// Characters that print as nothing yet change how the rest shows: the marks and overrides of
// text direction (a problem line would read backwards) and the byte-order mark.
bool isInvisibleControl(std::uint32_t code) {
    return code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
           code == 0xFEFF;
}

std::uint32_t codePoint(std::string_view s, std::size_t at, std::size_t n) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    std::uint32_t code = byte(at) & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < n; ++i)
        code = (code << 6) | (byte(at + i) & 0x3F);
    return code;
}

} // namespace

std::string printableText(std::string_view text, std::size_t maxBytes) {
    static const char hex[] = "0123456789abcdef";
    const bool cut = text.size() > maxBytes;
    if (cut) text = text.substr(0, maxBytes);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (std::size_t n = utf8Length(text, i)) {
                if (std::uint32_t code = codePoint(text, i, n); isInvisibleControl(code)) {
                    out += "\\u";
                    for (int shift = 12; shift >= 0; shift -= 4)
                        out += hex[(code >> shift) & 15];
                } else {
                    out.append(text.substr(i, n));
                }
                i += n;
                continue;
            }
        }
        if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        ++i;
    }
    if (cut) out += "…";
    return out;
}

} // namespace eng
