/*
 * Decodes UTF-8 strictly, giving up on the whole text at the first bad sequence, and sorts out
 * code points that change a neighbouring glyph.
 */
#include "utf8.hpp"

namespace atlas {

std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            return std::nullopt;
        }
        for (int k = 1; k <= extra; ++k) {
            // Text that ends inside a sequence is malformed. The test also keeps the read below in
            // bounds.
            if (i + k >= text.size()) return std::nullopt;
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cont & 0x3F);
        }
        // Four bytes can encode values past Unicode's last code point, and three bytes can encode
        // UTF-16 surrogates, which are not characters.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

bool isModifierCodePoint(char32_t cp) {
    return (cp >= 0xFE00 && cp <= 0xFE0F) || // variation selectors
           cp == 0x200D ||                   // zero-width joiner
           cp == 0x20E3 ||                   // combining keycap
           (cp >= 0x1F3FB && cp <= 0x1F3FF); // skin tones
}

} // namespace atlas
