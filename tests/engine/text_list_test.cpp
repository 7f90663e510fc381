// A comma-separated list as authored: blanks around entries go, empty entries are left out.
#include "engine/core/text_list.hpp"

#include <gtest/gtest.h>

namespace {

TEST(CommaList, EntriesAreTrimmedAndEmptyOnesLeftOut) {
    struct Case {
        const char* text;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"zero, one,two ,  three", {"zero", "one", "two", "three"}},
        {"a b, c", {"a b", "c"}}, // a blank inside an entry stays
        {"", {}},
        {" , ,", {}},
        {",a,,b,", {"a", "b"}},
        {"only", {"only"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::splitCommaList(c.text), c.entries) << c.text;
}

} // namespace
