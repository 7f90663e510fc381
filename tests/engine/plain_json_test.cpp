// The quick reader must read the plain form to exactly the value the checked parser gives, and
// give up on everything else, so that the checked parser still says what is wrong.
#include "engine/content/json_text.hpp"
#include "engine/content/plain_json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The value with every number's kind spelt out: the library's == counts 1, 1u and 1.0 as equal.
std::string typed(const nlohmann::json& v) {
    switch (v.type()) {
    case nlohmann::json::value_t::object: {
        std::string out = "{";
        for (auto it = v.begin(); it != v.end(); ++it)
            out += nlohmann::json(it.key()).dump() + ":" + typed(*it) + ",";
        return out + "}";
    }
    case nlohmann::json::value_t::array: {
        std::string out = "[";
        for (const auto& e : v)
            out += typed(e) + ",";
        return out + "]";
    }
    case nlohmann::json::value_t::number_integer:
        return "i" + v.dump();
    case nlohmann::json::value_t::number_unsigned:
        return "u" + v.dump();
    case nlohmann::json::value_t::number_float:
        return "f" + v.dump();
    default:
        return v.dump();
    }
}

nlohmann::json checkedRead(const std::string& text) {
    return nlohmann::json::parse(text, nullptr, /*allow_exceptions*/ false,
                                 /*ignore_comments*/ true);
}

struct PlainCase {
    const char* text;
    bool plain; // read quickly; otherwise left to the checked parser
};

TEST(PlainJson, ReadsThePlainFormAsTheCheckedParserAndLeavesTheRest) {
    const PlainCase cases[] = {
        {R"({"name": "Shelf", "position": [-12, 0.5, 3e2], "active": true, "x": null})", true},
        {"// a heading\n{\"a\": /* inline */ [1, 2,\r\n 3] // after\n}", true},
        {"{\"a\": 1} // the last line has no end", true},
        {R"({"esc": "q\"b\\s\/n\nt\tr\rb\bf\f", "": {}, "l": []})", true},
        {R"([0, -0, 18446744073709551, -999999999999999999, 1.25E-3, -0.0, 1e+2])", true},
        {"\"just text\"", true},
        {"  42  ", true},
        {"[[[[[[[[1]]]]]]]]", true},
        // everything below is the checked parser's to read or refuse
        {R"({"a": 1, "a": 2})", false},           // a key twice
        {R"({"u": "\u00e9"})", false},            // \u escape
        {"{\"u\": \"caf\xc3\xa9\"}", false},      // beyond ASCII
        {"{\"c\": \"tab\there\"}", false},        // a control character
        {R"({"n": 1234567890123456789})", false}, // 19 digits
        {R"({"n": 1e999})", false},               // too large
        {R"({"n": 01})", false},                  // a leading zero
        {R"({"n": 1.})", false},                  // no digit after the point
        {R"({"n": .5})", false},                  // no digit before it
        {R"({"n": -})", false},                   // a sign alone
        {R"({"n": 1e})", false},                  // no exponent
        {R"({"a": 1,})", false},                  // a trailing comma
        {R"([1 2])", false},                      // a missing comma
        {R"({"a" 1})", false},                    // a missing colon
        {R"({a: 1})", false},                     // a bare key
        {R"({"a": tru})", false},                 // a cut literal
        {R"({"a": truex})", false},               // a longer word
        {R"({"a": 1}})", false},                  // text after the value
        {R"({"a": 1} x)", false},                 // text after the value
        {"{\"a\": 1} /* unclosed", false},        // an unclosed comment
        {"{\"a\": 1} / 2", false},                // a slash alone
        {R"({"a": "unclosed)", false},            // an unclosed string
        {"", false},                              // nothing
        {"   ", false},                           // nothing but space
        {"\xef\xbb\xbf{}", false},                // a byte-order mark
        {"[[[[[[[[[1]]]]]]]]]", false},           // deeper than the 8 allowed below
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<nlohmann::json> read = eng::readPlainJson(c.text, 8);
        ASSERT_EQ(read.has_value(), c.plain);
        if (!read) continue;
        nlohmann::json expected = checkedRead(c.text);
        ASSERT_FALSE(expected.is_discarded());
        EXPECT_EQ(typed(*read), typed(expected));
    }
}

TEST(PlainJson, LeftTextStillGetsTheCheckedParsersWords) {
    eng::ParsedJson twice = eng::parseContentJson("{\n  \"a\": 1,\n  \"a\": 2\n}");
    EXPECT_FALSE(twice.ok);
    EXPECT_EQ(twice.error,
              "invalid JSON: the key \"a\" is given twice in one object (at line 3, column 3)");
    eng::ParsedJson cut = eng::parseContentJson("{\"a\": [1, 2}");
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.error.rfind("invalid JSON: parse error at line 1, column 12", 0), 0u)
        << cut.error;
    eng::ParsedJson accented = eng::parseContentJson("{\"a\": \"caf\xc3\xa9\"}");
    ASSERT_TRUE(accented.ok);
    EXPECT_EQ(accented.value["a"], "caf\xc3\xa9");
}

} // namespace
