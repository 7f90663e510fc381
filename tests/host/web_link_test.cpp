// The web host opens web links only: nothing that would run inside the page.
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
    {"http://example.com/", true},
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

TEST(WebLink, OnlyWebAddressesOpen) {
    for (const Case& c : kCases)
        EXPECT_EQ(web::isWebLink(c.url), c.opens) << c.url;
}

} // namespace
