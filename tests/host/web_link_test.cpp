// The web host opens secure web links and the game's own pages only: nothing that would run
// inside the page.
#include "platform/web/web_link.hpp"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* url;
    bool opens;
};

const Case kCases[] = {
    {"https://apps.example.com/store?id=shop.along", true},
    {"HTTPS://example.com/", true},
    {"http://example.com/", false},
    {"pages/privacy.html", true},
    {"pages/../game.json", false},
    {"pages/privacy.html?x=javascript:", false},
    {"/pages/privacy.html", false},
    {"pages/Privacy Policy.html", false},
    {"https:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"JavaScript:alert(1)", false},
    {"java\tscript:alert(1)", false},
    {"data:text/html,<script>alert(1)</script>", false},
    {"file:///etc/passwd", false},
    {"market://details?id=shop.along", false},
    {"https://", false},
    {" https://example.com/", false},
    {"https://exa mple.com/", false},
    {"https://example.com/\n", false},
    {"", false},
};

// EXPECT keeps the loop going, so one wrong answer does not hide others.
TEST(WebLink, OnlySecureAddressesAndOwnPagesOpen) {
    for (const Case& c : kCases)
        EXPECT_EQ(web::isWebLink(c.url), c.opens) << c.url;
}

} // namespace
