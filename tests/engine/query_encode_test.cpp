#include "engine/platform/query_encode.hpp"

#include <gtest/gtest.h>

namespace {

TEST(QueryEncode, KeepsPlainCharactersAndEscapesTheRest) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"com.shopalong.kids", "com.shopalong.kids"},
        {"Shop Along Studio", "Shop+Along+Studio"},
        {"a&b=c", "a%26b%3Dc"},       // cannot add a parameter of its own
        {"x#frag?y", "x%23frag%3Fy"}, // nor end the query
        {"100% fun", "100%25+fun"},
        {"Café", "Caf%C3%A9"}, // UTF-8 bytes one by one
        {"-._~", "-._~"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::queryEncode(c.in), c.out) << c.in;
}

} // namespace
