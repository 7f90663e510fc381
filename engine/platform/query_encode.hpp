// Form-style query encoding: letters, digits and "-._~" stay, a blank becomes "+", every other
// byte becomes %XX. So no name can end the query or add a parameter of its own.
#pragma once

#include <string>
#include <string_view>

namespace eng {

inline std::string queryEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace eng
