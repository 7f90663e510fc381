/*
 * Feeds small catalogue texts to readPoCatalogue and checks both halves of its result: the
 * messages, keyed by id, and the problems, each worded with its line number. A sound text must
 * give its messages and an empty problem list. Each faulty text is followed by a sound entry that
 * must still be read, so one mistake does not end the reading. The last text, made of bad lines
 * alone, shows that the problem list is bounded.
 */
#include "engine/text/po_catalogue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// The text mixes LF and CRLF line ends and starts with a byte-order mark, and none of these may
// end up in an id or a message.
TEST(PoCatalogue, ReadsWhatGettextWrites) {
    const PoCatalogue c = readPoCatalogue("\xEF\xBB\xBF# a translator's comment\r\n"
                                          "msgid \"\"\n"
                                          "msgstr \"\"\n"
                                          "\"Language: uk\\n\"\n"
                                          "\n"
                                          "#. for the translator\n"
                                          "msgid \"corner.title\"\r\n"
                                          "msgstr \"Куточок \"\n"
                                          "\"для батьків\"\n"
                                          "\n"
                                          "msgid \"escapes\"\n"
                                          "msgstr \"a \\\"b\\\"\\n\\tc\\\\\"\n"
                                          "\n"
                                          "msgctxt \"switch\"\n"
                                          "msgid \"on\"\n"
                                          "msgstr \"так\"\n"
                                          "\n"
                                          "#, fuzzy\n"
                                          "msgid \"unsure\"\n"
                                          "msgstr \"maybe\"\n"
                                          "\n"
                                          "msgid \"untranslated\"\n"
                                          "msgstr \"\"\n"
                                          "\n"
                                          "msgid \"item\"\n"
                                          "msgid_plural \"items\"\n"
                                          "msgstr[0] \"предмет\"\n"
                                          "msgstr[1] \"предмети\"\n");
    // Checked before the messages, so that skipped entries are also shown to be skipped silently:
    // a fuzzy or empty translation is no problem to report.
    EXPECT_EQ(c.problems, std::vector<std::string>{});
    // Four entries remain of seven. The header with its empty id, the fuzzy entry and the
    // untranslated one are left out, and the plural entry gives only its msgstr[0]. A context is
    // joined to its id by the byte 0x04.
    const std::map<std::string, std::string, std::less<>> expected = {
        {"corner.title", "Куточок для батьків"},
        {"escapes", "a \"b\"\n\tc\\"},
        {std::string("switch\x04on"), "так"},
        {"item", "предмет"},
    };
    EXPECT_EQ(c.messages, expected);
}

TEST(PoCatalogue, NamesTheLineOfEachProblemAndKeepsTheRest) {
    struct Case {
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"msgstr \"x\"\n", "line 1: msgstr without a msgid"},
        {"msgid \"a\"\nmsgstr \"1\"\n\nmsgid \"a\"\nmsgstr \"2\"\n",
         "line 4: msgid \"a\" is given twice"},
        {"msgid \"a\"\nmsgstr \"1\"\nmsgstr \"2\"\n", "line 3: a second msgstr for one msgid"},
        {"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"2\"\n", "line 1: msgid \"a\" has no msgstr"},
        {"msgid \"a\"\nmsgstr \"cut off\n", "line 2: msgstr: expected a quoted string"},
        {"msgid \"a\"\nmsgstr \"\\q\"\n", "line 2: msgstr: unknown escape \\q"},
        {"msgid \"a\"\nmsgstr \"x\"y\"\n",
         "line 2: msgstr: a quote inside a string must be written \\\""},
        {"msgid \"a\"\nmsgstr \"\\\"\n", "line 2: msgstr: a string ends with a lone backslash"},
        {"\"floating\"\n", "line 1: a string continues nothing"},
        // a raw control byte could make an id look like a context and its entry
        {"msgid \"\x04id\"\nmsgstr \"x\"\n", "line 1: msgid: a control character in a string"},
        {"msgid \"a\"\nmsgstr \"bell\a\"\n", "line 2: msgstr: a control character in a string"},
        {"msgtxt \"a\"\n", "line 1: unknown keyword \"msgtxt\""},
        {"\x01\xff garbage\n", "line 1: unknown keyword \"\\x01\\xff\""},
        {std::string("msgid \"a\0\"\n", 11), "line 1: a NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PoCatalogue po =
            readPoCatalogue(c.text + "\nmsgid \"kept\"\nmsgstr \"still read\"\n");
        // An empty list must stop the case here, since front() and back() below need an element.
        ASSERT_FALSE(po.problems.empty());
        EXPECT_EQ(po.problems.front(), c.problem);
        // One mistake gives one line: after a refused msgid, the msgstr that follows it must not
        // be reported as well.
        EXPECT_EQ(po.problems.size(), 1u) << po.problems.back();
        ASSERT_NE(po.find("kept"), nullptr);
        EXPECT_EQ(*po.find("kept"), "still read");
    }
}

TEST(PoCatalogue, AFileOfProblemsListsFiftyAndCountsNoFurther) {
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "nonsense\n";
    const PoCatalogue po = readPoCatalogue(text);
    // Fifty problems and one closing line make 51, however many of the 10000 lines are bad.
    ASSERT_EQ(po.problems.size(), 51u);
    EXPECT_EQ(po.problems.back(), "(and more problems)");
    EXPECT_TRUE(po.messages.empty());
}

} // namespace
} // namespace eng
