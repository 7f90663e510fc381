// Which addresses the web host opens: secure web links, and the game's own pages, which are
// pages of the site beside the game ("pages/privacy.html" opens relative to the page). A
// "javascript:" or "data:" address opened from the page would run inside it.
#pragma once

#include "engine/platform/link_kinds.hpp"

#include <string_view>

namespace web {

inline bool isWebLink(std::string_view url) {
    return eng::isSecureLink(url) || eng::isOwnPage(url);
}

} // namespace web
