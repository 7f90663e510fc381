// The two kinds of link the game may open: a secure web address, or one of the game's own pages
// shipped in its content ("pages/privacy.html"), which each host turns into an address of its
// own (a local file on the desktop, a page of the site on the web).
#pragma once

#include <string_view>

namespace eng {

// No control characters or blanks anywhere: browsers and openers drop some of them, which could
// turn "java\tscript:" into a script address after a check.
inline bool hasOnlyLinkCharacters(std::string_view link) {
    for (char c : link)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return !link.empty();
}

inline bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// "https://" and a host.
inline bool isSecureLink(std::string_view link) {
    constexpr std::string_view kScheme = "https://";
    return hasOnlyLinkCharacters(link) && startsWithNoCase(link, kScheme) &&
           link.size() > kScheme.size() && link[kScheme.size()] != '/';
}

// "pages/NAME.html": plain lower-case names under the content's pages folder, nothing that
// climbs out of it or names a scheme.
inline bool isOwnPage(std::string_view link) {
    constexpr std::string_view kFolder = "pages/", kEnd = ".html";
    if (!link.starts_with(kFolder) || !link.ends_with(kEnd)) return false;
    std::string_view name = link.substr(kFolder.size(), link.size() - kFolder.size() - kEnd.size());
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

} // namespace eng
