// `repeat N` … `end` and `include FILE [NAME=VALUE]…`: what a script with them spells out, where
// each command comes from, and every way of writing them wrong, reported at its file and line.
#include "platform/headless/script.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace host {
namespace {

// Script files in memory, as `include` reads them; the script itself is "run/main.txt".
struct Files {
    // Keyed by the full path the parser asks for, not by the name written after include:
    // "parts/visit.txt" in run/main.txt is looked up as "run/parts/visit.txt".
    std::map<std::string, std::string> text;
    ScriptFiles reader() const {
        ScriptFiles f;
        f.mainPath = "run/main.txt";
        // The lambda holds a pointer to this object, so the Files must stay alive and in place for
        // as long as the returned reader is used. The tests keep both as locals next to each other
        // for that reason.
        f.read = [this](const std::string& path, std::string& out, std::string& error) {
            auto it = text.find(path);
            if (it == text.end()) {
                error = "no such file";
                return false;
            }
            out = it->second;
            return true;
        };
        return f;
    }
};

// Each command as "FILE:LINE SOURCE" (FILE empty for the script itself).
std::vector<std::string> spelled(const Script& s) {
    std::vector<std::string> out;
    for (const Command& c : s.commands)
        out.push_back(c.file + ":" + std::to_string(c.line) + " " + c.source);
    return out;
}

TEST(ScriptBlocks, RepeatsAndIncludesSpellOutInOrder) {
    struct Case {
        const char* name;
        const char* script;
        std::map<std::string, std::string> files;
        std::vector<std::string> commands;
    };
    const Case cases[] = {
        {"a block twice",
         "wait 1\nrepeat 2\n  tap a\n  wait 2\nend\nwait 3",
         {},
         {":1 wait 1", ":3   tap a", ":4   wait 2", ":3   tap a", ":4   wait 2", ":6 wait 3"}},
        {"nested blocks",
         "repeat 2\ntap a\nrepeat 2  # inner\ntap b\nend\nend",
         {},
         {":2 tap a", ":4 tap b", ":4 tap b", ":2 tap a", ":4 tap b", ":4 tap b"}},
        {"an empty block", "repeat 3\nend\nwait 1", {}, {":3 wait 1"}},
        {"an include with values, from the script's folder",
         "include parts/visit.txt \"CARD=shoes dress\" GOOD=7\nwait 1",
         {{"run/parts/visit.txt", "tap \"${CARD}\"\n# a comment\ntap purseButton${GOOD} x2"}},
         {"run/parts/visit.txt:1 tap \"shoes dress\"", "run/parts/visit.txt:3 tap purseButton7 x2",
          ":2 wait 1"}},
        {"an include inside a repeat, and one from its own folder",
         "repeat 2\ninclude parts/a.txt N=1\nend",
         {{"run/parts/a.txt", "include b.txt\ntap a${N}"}, {"run/parts/b.txt", "tap b${N}"}},
         {"run/parts/b.txt:1 tap b1", "run/parts/a.txt:2 tap a1", "run/parts/b.txt:1 tap b1",
          "run/parts/a.txt:2 tap a1"}},
        {"the script's own ${} is taken as written", "tap \"${CARD}\"", {}, {":1 tap \"${CARD}\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files files{c.files};
        ScriptFiles reader = files.reader();
        Script s = parseScript(c.script, &reader);
        // Reports every parse error with its place first, since the comparison below would only
        // show that commands are missing.
        for (const ScriptError& e : s.errors)
            ADD_FAILURE() << e.file << ":" << e.line << ": " << e.problem;
        EXPECT_EQ(spelled(s), c.commands);
    }
}

// A block without an end is reported where it opens, and a fault inside an included file at that
// file's own line rather than at the include. Blocks may not cross files: an included file can
// neither leave a repeat open for its includer nor close one of its includer's.
TEST(ScriptBlocks, MistakesAreNamedAtTheirFileAndLine) {
    struct Case {
        const char* script;
        std::map<std::string, std::string> files;
        const char* where; // FILE:LINE of the one error
        const char* problem;
    };
    const Case cases[] = {
        {"tap a\nend", {}, ":2", "there is no 'repeat' to end"},
        {"repeat 2\ntap a", {}, ":1", "no 'end' closes this block"},
        {"repeat\nend", {}, ":1", "missing the number of times"},
        {"repeat 0\nend", {}, ":1", "from 1 to 10000, not '0'"},
        {"repeat two\nend", {}, ":1", "not 'two'"},
        {"repeat 2 x\nend", {}, ":1", "'repeat N' alone on its line"},
        {"repeat 2\nend now", {}, ":2", "unexpected 'now'"},
        {"repeat 1000\nrepeat 1000\nwait 1\nend\nend", {}, ":5", "beyond 200000 commands"},
        {"include", {}, ":1", "missing the file name"},
        {"include gone.txt", {}, ":1", "cannot read run/gone.txt: no such file"},
        {"include p.txt GOOD", {{"run/p.txt", "wait 1"}}, ":1", "NAME=VALUE instead of 'GOOD'"},
        {"include p.txt",
         {{"run/p.txt", "tap a\ntap b${GOOD}"}},
         "run/p.txt:2",
         "no value for ${GOOD}"},
        {"include p.txt", {{"run/p.txt", "fly away"}}, "run/p.txt:1", "unknown command 'fly'"},
        {"include p.txt", {{"run/p.txt", "include p.txt"}}, "run/p.txt:1", "includes itself"},
        {"include p.txt",
         {{"run/p.txt", "repeat 2\nwait 1"}},
         "run/p.txt:1",
         "no 'end' closes this block"},
        {"repeat 2\ninclude p.txt",
         {{"run/p.txt", "end"}},
         "run/p.txt:1",
         "there is no 'repeat' to end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Files files{c.files};
        ScriptFiles reader = files.reader();
        Script s = parseScript(c.script, &reader);
        // the one unclosed block of the last case is the script's own, reported too
        ASSERT_FALSE(s.errors.empty());
        // Only the first error is compared, so the order of reporting matters: the stray end in
        // the included file has to come before the script's own unclosed block.
        const ScriptError& e = s.errors.front();
        EXPECT_EQ(e.file + ":" + std::to_string(e.line), c.where);
        // The expected text is only a part of the message, so the wording around it may change
        // without breaking the case.
        EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.problem;
    }
}

// Without a ScriptFiles there is no folder to start from and nothing to read with, so include
// becomes an ordinary script error, reported once.
TEST(ScriptBlocks, AScriptNotReadFromAFileCannotInclude) {
    Script s = parseScript("include parts/visit.txt");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_NE(s.errors[0].problem.find("cannot include"), std::string::npos);
}

} // namespace
} // namespace host
