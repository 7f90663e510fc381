// Texts made from messages and numbers: the values land where each language puts them, and a
// count takes the language's plural form (Ukrainian has three).
#include "engine/core/world.hpp"
#include "engine/text/message_format.hpp"
#include "engine/text/messages.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace eng {
namespace {

// Text in braces is replaced only if its name has a value; a lone brace is ordinary text.
TEST(MessageFormat, EachNamedValueLandsWhereTheTextPutsIt) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{done} of {all}", "3 of 10"},
        {"{all} — {done}", "10 — 3"},              // another order
        {"{done}/{done}", "3/3"},                  // twice
        {"{done} of {unknown}", "3 of {unknown}"}, // a name the game does not fill stays seen
        {"no values", "no values"},
        {"open { brace", "open { brace"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The values keep the same order for each text, so "10 — 3" shows that the name decides
        // the place and not the position in this list.
        EXPECT_EQ(fillMessage(c.text, {{"done", "3"}, {"all", "10"}}), c.expected);
    }
}

// In Ukrainian the last digits decide: 21 and 101 end in 1 and take One, 22 ends in 2 and takes
// Few, but 11, 12, 14 and 111 take Other. In the other languages 21 is no special number, as
// Spanish shows. French and Brazilian Portuguese count 0 as One, English does not.
TEST(MessageFormat, ACountTakesItsLanguagesPluralForm) {
    using enum PluralForm;
    struct Case {
        const char* language;
        long long n;
        PluralForm form;
    };
    const Case cases[] = {
        {"en", 0, Other},   {"en", 1, One},      {"en", 2, Other}, {"de", 1, One},
        {"es", 21, Other},  {"fr", 0, One},      {"fr", 1, One},   {"fr", 2, Other},
        {"pt_BR", 0, One},  {"pt_BR", 2, Other}, {"uk", 1, One},   {"uk", 21, One},
        {"uk", 11, Other},  {"uk", 2, Few},      {"uk", 4, Few},   {"uk", 22, Few},
        {"uk", 12, Other},  {"uk", 14, Other},   {"uk", 5, Other}, {"uk", 0, Other},
        {"uk", 111, Other}, {"uk", 101, One},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.n));
        EXPECT_EQ(pluralForm(c.language, c.n), c.form);
    }
}

// The plural form picks the ending of the key: "m" becomes m_one, m_few or m_other, and the number
// then fills {n}.
TEST(MessageFormat, ACountedTextComesFromTheShownLanguagesForm) {
    Services services;
    World world(services);
    auto languages = std::make_shared<Languages>();
    languages->push_back({"en", readPoCatalogue("msgid \"m_one\"\nmsgstr \"{n} minute\"\n"
                                                "msgid \"m_other\"\nmsgstr \"{n} minutes\"\n")});
    languages->push_back({"uk", readPoCatalogue("msgid \"m_one\"\nmsgstr \"{n} хвилина\"\n"
                                                "msgid \"m_few\"\nmsgstr \"{n} хвилини\"\n"
                                                "msgid \"m_other\"\nmsgstr \"{n} хвилин\"\n")});
    messages(world).setLanguages(languages);
    // No language has been chosen yet, so the first in the list is shown.
    EXPECT_EQ(formatCount(world, "m", 1), "1 minute");
    EXPECT_EQ(formatCount(world, "m", 3), "3 minutes");
    // From here 3 looks for m_few, a key the English catalogue does not have. The form must
    // therefore follow the language shown.
    ASSERT_TRUE(messages(world).choose("uk"));
    EXPECT_EQ(formatCount(world, "m", 21), "21 хвилина");
    EXPECT_EQ(formatCount(world, "m", 3), "3 хвилини");
    EXPECT_EQ(formatCount(world, "m", 5), "5 хвилин");
}

} // namespace
} // namespace eng
