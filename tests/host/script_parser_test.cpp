/*
 * Gives single lines to parseLine and whole texts to parseScript, then compares the commands or
 * error messages that come back with the expected ones. Two tables carry most of the cases: a row
 * of kGoodLines pairs a line with the fields its command must have, a row of kBadLines pairs a
 * line with a fragment of its error. The other tests cover what a row cannot hold, such as
 * waypoints, line numbering, line endings and a byte order mark. The tests share no changing
 * state, so their order does not matter.
 */
#include "platform/headless/script.hpp"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

using K = Command::Kind;

// Rows fill these fields by position, and fields left out take the defaults below, so a short row
// also demands that the parser leaves the rest at its defaults. A new field belongs at the end;
// put anywhere else, it shifts the values of the longer rows.
struct GoodLine {
    const char* line;
    K kind;
    const char* name;
    // The second operand: the object a drag ends on, or the group of a setting. In `set
    // childSafety parentalGate false` the group lands here and the key in name.
    const char* target = "";
    // Values kept as written: an expected text, a date or a setting. The 0.5 of adTapGuardSeconds
    // is compared as the string "0.5", not as a number.
    const char* text = "";
    double seconds = 0;
    int repeat = 1;
    // Rows that need a later field write 0.5 here by hand, so they hold only while a command
    // without `every` carries 0.5.
    double every = Command::kDefaultEvery;
    // Holds a preference value, the number after `expect trace` or `expect apart`, and for `answer
    // gate` 1 for the plain form and 0 for `wrong`.
    int value = 0;
    // Tells a written 0 from no number at all: `expect trace "url " 0` has value 0 and true here,
    // while the form without a number has value 0 and false.
    bool hasCount = false;
};

const GoodLine kGoodLines[] = {
    {"wait 1.5", K::Wait, "", "", "", 1.5},
    {"wait 0", K::Wait, "", "", "", 0},
    {"  wait\t2   # settle", K::Wait, "", "", "", 2},
    {"tap playBtn", K::Tap, "playBtn"},
    {"tap \"Play Button (Clone)\"", K::Tap, "Play Button (Clone)"},
    {"tap shoes/dressStorebtn", K::Tap, "shoes/dressStorebtn"},
    {"tap item x1", K::Tap, "item", "", "", 0, 1},
    {"tap item x5", K::Tap, "item", "", "", 0, 5},
    {"tap item x3 every 0.25", K::Tap, "item", "", "", 0, 3, 0.25},
    {"tap x3", K::Tap, "x3"},
    {"double tap card", K::DoubleTap, "card", "", "", 0, 1, Command::kDoubleTapEvery},
    {"double tap card every 0", K::DoubleTap, "card", "", "", 0, 1, 0},
    {"tap \"a # b\"", K::Tap, "a # b"},
    {"tap \"say \\\"hi\\\" \\\\ there\"", K::Tap, "say \"hi\" \\ there"},
    {"drag Coin onto Bag", K::Drag, "Coin", "Bag"},
    {"drag \"Cart Item\" onto \"Scanner (1)\" x2 every 1", K::Drag, "Cart Item", "Scanner (1)", "",
     0, 2, 1},
    {"key back", K::KeyBack, ""},
    {"expect screen MAINMENU", K::ExpectScreen, "MAINMENU"},
    {"expect active Panel/Title", K::ExpectActive, "Panel/Title"},
    {"expect inactive lockImage", K::ExpectInactive, "lockImage"},
    {"expect text Score \"12 coins\"", K::ExpectText, "Score", "", "12 coins"},
    {"expect text Score \"\"", K::ExpectText, "Score", "", ""},
    {"expect text Score 12", K::ExpectText, "Score", "", "12"},
    {"expect pref \"Level 1\" -3", K::ExpectPref, "Level 1", "", "", 0, 1, 0.5, -3},
    {"expect trace \"sound btnClick\"", K::ExpectTrace, "sound btnClick"},
    {"expect trace \"url \" 0", K::ExpectTrace, "url ", "", "", 0, 1, 0.5, 0, true},
    {"expect trace screen 2", K::ExpectTrace, "screen", "", "", 0, 1, 0.5, 2, true},
    {"set pref unlocked 4", K::SetPref, "unlocked", "", "", 0, 1, 0.5, 4},
    {"set childSafety adTapGuardSeconds 0.5", K::SetSetting, "adTapGuardSeconds", "childSafety",
     "0.5"},
    {"set childSafety parentalGate false", K::SetSetting, "parentalGate", "childSafety", "false"},
    {"set play coinsOneByOne false", K::SetSetting, "coinsOneByOne", "play", "false"},
    {"expect apart ShoppingCart", K::ExpectApart, "ShoppingCart"},
    {"expect apart \"ShoppingCart\" 12", K::ExpectApart, "ShoppingCart", "", "", 0, 1, 0.5, 12,
     true},
    {"expect unseen \"p8Image(Clone)\"", K::ExpectUnseen, "p8Image(Clone)"},
    {"set familyRecords receipts false", K::SetSetting, "receipts", "familyRecords", "false"},
    {"set date 2026-03-04", K::SetDate, "", "", "2026-03-04"},
    {"set date 2026-03-04T23:59", K::SetDate, "", "", "2026-03-04T23:59"},
    {"app hide", K::AppHide, ""},
    {"app show", K::AppShow, ""},
    {"answer gate", K::AnswerGate, "", "", "", 0, 1, 0.5, 1},
    {"answer gate wrong", K::AnswerGate, "", "", "", 0, 1, 0.5, 0},
    {"shot menu.png", K::Shot, "menu.png"},
    {"shot stores/shoes..png", K::Shot, "stores/shoes..png"},
    // Capitals are kept as written, in the name and in the ending.
    {"shot MENU.PNG", K::Shot, "MENU.PNG"},
    {"shot Stores/ShoesStore.png", K::Shot, "Stores/ShoesStore.png"},
};

// Kept out of the table because GoodLine has no field for waypoints. Each `via` adds one name, and
// the repetition part comes after the last of them.
TEST(ScriptParser, ADragMayBendOverAWaypoint) {
    ParsedLine p = parseLine("drag Item onto Bag via \"Cashier (1)\" via Sign x2 every 1", 3);
    ASSERT_TRUE(p.isCommand) << p.error;
    EXPECT_EQ(p.command.target, "Bag");
    // The order is that of the script, and the quotes round a name are not part of it.
    EXPECT_EQ(p.command.via, (std::vector<std::string>{"Cashier (1)", "Sign"}));
    EXPECT_EQ(p.command.repeat, 2);
    EXPECT_TRUE(parseLine("drag Item onto Bag", 3).command.via.empty());
    // A trailing `via` without a name must refuse the whole line, not fall back to a straight
    // drag.
    ParsedLine bad = parseLine("drag Item onto Bag via", 3);
    EXPECT_FALSE(bad.isCommand);
    EXPECT_NE(bad.error.find("waypoint name"), std::string::npos) << bad.error;
}

// Compares the listed fields even where a command has no use for them, which catches a value
// stored in the wrong one. The ASSERT leaves the whole test, so rows after the first refused line
// are not checked in that run.
TEST(ScriptParser, ReadsEveryCommand) {
    for (const GoodLine& g : kGoodLines) {
        SCOPED_TRACE(g.line);
        ParsedLine p = parseLine(g.line, 7);
        ASSERT_TRUE(p.isCommand) << p.error;
        const Command& c = p.command;
        EXPECT_EQ(c.kind, g.kind);
        EXPECT_EQ(c.line, 7);
        EXPECT_EQ(c.name, g.name);
        EXPECT_EQ(c.target, g.target);
        EXPECT_EQ(c.text, g.text);
        EXPECT_DOUBLE_EQ(c.seconds, g.seconds);
        EXPECT_EQ(c.repeat, g.repeat);
        EXPECT_DOUBLE_EQ(c.every, g.every);
        EXPECT_EQ(c.value, g.value);
        EXPECT_EQ(c.hasCount, g.hasCount);
    }
}

// A line has three outcomes: a command, an error, or neither. Blank lines and comments are the
// third, so isCommand being false does not by itself mean a mistake; error must be filled too. The
// lone "\r" is what an empty line with Windows line endings leaves.
TEST(ScriptParser, BlankAndCommentLinesAreNoCommands) {
    for (const char* line : {"", "   ", "\t", "# exit: 1", "   # tap x", "\r"}) {
        ParsedLine p = parseLine(line, 1);
        EXPECT_FALSE(p.isCommand) << line;
        EXPECT_EQ(p.error, "") << line;
    }
}

struct BadLine {
    const char* line;
    const char* problem; // a part of the message
};

// Keywords are matched with their case and without quotes, so `Wait 1` and `"wait" 1` are both
// unknown commands. Number rules differ by command: a preference may be negative, a trace count
// may not, and 99999999999 is refused because it does not fit a 32-bit int.
const BadLine kBadLines[] = {
    {"jump 3", "unknown command 'jump'"},
    {"Wait 1", "unknown command 'Wait'"},
    {"\"wait\" 1", "unknown command 'wait'"},
    {"expect colour red", "unknown expect 'colour'"},
    {"expect", "unknown expect"},
    {"set volume 3", "unknown set 'volume'"},
    {"key home", "unknown key 'home'"},
    {"key", "unknown key"},
    {"wait", "missing the time to wait"},
    {"wait soon", "must be a number of seconds"},
    {"wait -1", "must be a number of seconds"},
    {"wait 1s", "must be a number of seconds"},
    {"wait nan", "must be a number of seconds"},
    {"wait inf", "must be a number of seconds"},
    {"wait 1 2", "unexpected '2'"},
    {"tap", "missing object name"},
    {"tap \"\"", "empty object name"},
    {"tap Foo(Clone)", "with parentheses goes in double quotes"},
    {"tap Play Button", "expected 'xK every S' instead of 'Button'"},
    {"tap item x0", "at least 1"},
    {"tap item x00", "at least 1"},
    {"tap item x-1", "at least 1"},
    {"drag Coin onto Bag x0", "at least 1"},
    {"drag Coin onto Bag x0 every 1", "at least 1"},
    {"tap item x", "expected 'xK every S'"},
    {"tap item xx", "whole number"},
    {"tap item x2 often", "expected 'every'"},
    {"tap item x2 every", "missing the time between repetitions"},
    {"tap item x2 every -1", "must be a number of seconds"},
    {"tap item \"x2\"", "expected 'xK every S'"},
    {"tap \"unclosed", "not closed"},
    {"tap \"a\"b", "a blank must follow the closing quote"},
    {"tap a\"b\"", "quote the whole name"},
    {"drag Coin", "expected 'onto'"},
    {"drag Coin to Bag", "expected 'onto' instead of 'to'"},
    {"drag Coin onto", "missing target name"},
    {"key back now", "unexpected 'now'"},
    {"expect screen", "missing screen name"},
    {"expect text Score", "missing expected text"},
    {"expect pref unlocked", "missing the preference value"},
    {"expect pref unlocked four", "whole number"},
    {"expect pref unlocked 1.5", "whole number"},
    {"expect pref unlocked \"1\"", "not quoted"},
    {"expect pref unlocked 99999999999", "whole number"},
    {"expect trace screen -1", "cannot be negative"},
    {"expect trace screen 1 2", "unexpected '2'"},
    {"set pref unlocked", "missing the preference value"},
    {"set childSafety parentalGate", "missing the setting value"},
    {"set play backLeavesAtOnce", "missing the setting value"},
    {"expect apart ShoppingCart -1", "cannot be negative"},
    {"expect unseen", "missing object name"},
    // A setting is checked as the script is read, not when its line runs halfway through.
    {"set childSafety adTapGuardSeconds 99", "\"adTapGuardSeconds\": must be from 0 to 10 seconds"},
    {"set childSafety parentalGate maybe", "\"parentalGate\": invalid JSON"},
    {"set childSafety adClickOut 1", "\"adClickOut\": expected true or false, got 1"},
    {"set childSafety gate false", "unknown key \"gate\""},
    {"set familyRecords progress", "missing the setting value"},
    {"set familyRecords receipts 1", "\"receipts\": expected true or false, got 1"},
    {"set familyRecords receits false", "unknown key \"receits\""},
    {"set date", "missing date"},
    {"set date 2026-02-30", "YYYY-MM-DD or YYYY-MM-DDTHH:MM"},
    {"set date tomorrow", "YYYY-MM-DD or YYYY-MM-DDTHH:MM"},
    {"set date 2026-03-04 10:00", "unexpected '10:00'"},
    {"app quit", "unknown app 'quit'"},
    {"app hide now", "unexpected 'now'"},
    {"answer gate maybe", "wrong"},
    {"answer door", "unknown answer 'door'"},
    {"shot", "missing file name"},
    {"shot menu", "must end in .png"},
    {"shot MENU", "must end in .png"},
    {"shot MENU.PNG.txt", "must end in .png"},
    {"shot .PNG", "must end in .png"},
    {"shot /TMP/MENU.PNG", "relative to --shots DIR"},
    {"shot A/../../MENU.PNG", "may not leave the --shots DIR"},
    {"shot /tmp/menu.png", "relative to --shots DIR"},
    {"shot ../menu.png", "may not leave the --shots DIR"},
    {"shot a/../../menu.png", "may not leave the --shots DIR"},
};

// Only a fragment of each message is compared, so the wording around it may change freely. EXPECT
// lets the loop go on, and one run shows all the rows that fail.
TEST(ScriptParser, RefusesMalformedLines) {
    for (const BadLine& b : kBadLines) {
        SCOPED_TRACE(b.line);
        ParsedLine p = parseLine(b.line, 3);
        EXPECT_FALSE(p.isCommand);
        EXPECT_NE(p.error.find(b.problem), std::string::npos) << "got: " << p.error;
    }
}

TEST(ScriptParser, ReportsEveryBadLineWithItsNumberAndText) {
    Script s = parseScript("# exit: 2\n"
                           "wait 1\r\n"
                           "tap\n"
                           "\n"
                           "fly away\r\n"
                           "expect screen MAINMENU");
    // The sizes are asserted first because indexing past the end of the vector would be undefined
    // behaviour.
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].line, 3);
    EXPECT_EQ(s.errors[0].source, "tap");
    EXPECT_EQ(s.errors[1].line, 5);
    // The line ended in "\r\n"; neither character may stay in the stored source.
    EXPECT_EQ(s.errors[1].source, "fly away");
    EXPECT_NE(s.errors[1].problem.find("'fly'"), std::string::npos);
    // The good lines around them are still read, numbered as in the file.
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[0].source, "wait 1");
    EXPECT_EQ(s.commands[1].line, 6);
    EXPECT_EQ(s.commands[1].kind, K::ExpectScreen);
}

// The three bytes are the UTF-8 byte order mark. A hex escape takes every hex digit that follows,
// so the text after \xBF must not begin with 0 to 9 or a to f; the w of `wait` ends it.
TEST(ScriptParser, ALeadingByteOrderMarkIsSkippedAndAnyOtherIsAnError) {
    Script s = parseScript("\xEF\xBB\xBFwait 1\nexpect screen MAINMENU\n");
    // The streamed message is evaluated only when the check fails, and then errors has a first
    // element.
    EXPECT_TRUE(s.errors.empty()) << s.errors[0].problem;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, K::Wait);
    EXPECT_EQ(s.commands[0].source, "wait 1");

    // Away from the start of the text the mark is not skipped, so the second line is reported
    // while the first stays good.
    Script later = parseScript("wait 1\n\xEF\xBB\xBFwait 1\n");
    ASSERT_EQ(later.errors.size(), 1u);
    EXPECT_EQ(later.errors[0].line, 2);
}

TEST(ScriptParser, EmptyScriptHasNothingToDo) {
    Script s = parseScript("");
    EXPECT_TRUE(s.commands.empty());
    EXPECT_TRUE(s.errors.empty());
}

} // namespace
} // namespace host
