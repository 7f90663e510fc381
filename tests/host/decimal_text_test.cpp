// Numbers in scripts and on the command line read alike on every standard library, and in any
// locale the process may be in.
#include "platform/headless/decimal_text.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

struct Case {
    const char* text;
    // When false, the text must be refused and value is not looked at.
    bool ok;
    double value;
};

// The whole text has to be the number: a blank at either end, a unit as in "1s" or an exponent
// without digits as in "1e+" refuses all of it, instead of yielding the part that could be read.
const Case kCases[] = {
    {"1.5", true, 1.5}, {"0", true, 0},     {"-2", true, -2},     {".25", true, 0.25},
    {"3.", true, 3},    {"3e2", true, 300}, {"1E-2", true, 0.01}, {"2e+1", true, 20},
    {"", false, 0},     {" 1", false, 0},   {"1 ", false, 0},     {"+1", false, 0},
    {"0x10", false, 0}, {"1,5", false, 0},  {"1s", false, 0},     {".", false, 0},
    {"-", false, 0},    {"e3", false, 0},   {"1e", false, 0},     {"1e+", false, 0},
    {"1..2", false, 0}, {"--1", false, 0},
};

TEST(DecimalText, ReadsWholeDecimalsOnly) {
    for (const Case& c : kCases) {
        std::optional<double> v = host::parseDecimal(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        // A wrongly refused text has already failed above; testing v here keeps an empty optional
        // from being dereferenced.
        if (c.ok && v) {
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
        }
    }
}

TEST(DecimalText, InfinityAndNanAreReadForTheCallerToRefuse) {
    EXPECT_TRUE(std::isinf(*host::parseDecimal("inf")));
    EXPECT_TRUE(std::isnan(*host::parseDecimal("nan")));
}

TEST(DecimalText, RefusesTextsTooLongForANumber) {
    // A double could hold 200 ones (about 1.1e199), so it is the length that is refused. The 43
    // characters on the next line still pass: 40 zeros and then a 1 make 1e-41.
    EXPECT_FALSE(host::parseDecimal(std::string(200, '1')));
    EXPECT_DOUBLE_EQ(*host::parseDecimal("0." + std::string(40, '0') + "1"), 1e-41);
}

TEST(DecimalText, ThePointIsAPointInACommaLocale) {
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied before the switch, because the next setlocale call may overwrite the string behind
    // the pointer.
    std::string saved = before ? before : "C";
    bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    std::optional<double> v = host::parseDecimal("1.5");
    // The locale belongs to the whole process, so it is put back before the skip or the assertion
    // below can leave the test.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!switched) GTEST_SKIP() << "no German locale on this machine";
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(*v, 1.5);
}

} // namespace
