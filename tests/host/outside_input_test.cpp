// What the headless runner does with hostile command lines and script files: it refuses them
// with exit 2 and a message that shows odd bytes escaped, and never runs without an end.
#include "platform/boot/exit_codes.hpp"
#include "platform/headless/command_line.hpp"
#include "platform/headless/headless_run.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace host {
namespace {

namespace fs = std::filesystem;

// An empty error means the line is accepted. The limit itself is allowed, 1000000 passing and
// 1000001 not, and the refusals quote the argument as it was typed. A finite number that is too
// large and an infinite one get different messages: 1e300 is over the limit, while inf does not
// count as a number of seconds at all.
TEST(CommandLineBounds, MaxSecondsMustLetTheRunEnd) {
    struct Case {
        const char* value;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"600", ""},
        {"1000000", ""},
        {"1000001", "--max-seconds may be at most 1000000 seconds (a run must end), not '1000001'"},
        {"1e300", "--max-seconds may be at most 1000000 seconds (a run must end), not '1e300'"},
        {"inf", "--max-seconds needs a number of seconds above 0, not 'inf'"},
        {"0", "--max-seconds needs a number of seconds above 0, not '0'"},
    };
    for (const Case& c : cases) {
        ParsedOptions p = parseCommandLine({"--headless", "--max-seconds", c.value}, "content");
        EXPECT_EQ(p.error, c.error) << c.value;
    }
}

TEST(CommandLineBounds, ConflictingOrRepeatedOptionsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Repeats are caught across both spellings, "--max-seconds 5" followed by "--max-seconds=9",
    // and for options in either mode. Only a flag without a value, such as --trace, may appear
    // twice, since the second one cannot contradict the first.
    const std::vector<Case> cases = {
        {{"--headless", "--seed", "1", "--seed", "2"}, "--seed is given twice; give it once"},
        {{"--headless", "--max-seconds", "5", "--max-seconds=9"},
         "--max-seconds is given twice; give it once"},
        {{"--headless", "--script", "a.txt", "--script", "b.txt"},
         "--script is given twice; give it once"},
        {{"--prefs", "a.json", "--prefs", "b.json"}, "--prefs is given twice; give it once"},
        {{"--validate", "--script", "a.txt"},
         "--script works only with --headless, not with --validate"},
        {{"--validate", "--max-seconds", "5"},
         "--max-seconds works only with --headless, not with --validate"},
        {{"--headless", "--validate"},
         "--headless plays the game and --validate only checks it; give one of them"},
        {{"--headless", "--trace", "--trace", "--seed", "3"}, ""}, // a flag twice is the flag
    };
    for (const Case& c : cases) {
        ParsedOptions p = parseCommandLine(c.args, "content");
        EXPECT_EQ(p.error, c.error) << c.args.back();
    }
}

// The script is read before the content: these runs end before any game starts.
int runWithScript(const std::string& script, std::string& err) {
    Options o;
    o.headless = true;
    o.script = script;
    // A folder that does not exist, so a run that got as far as the content could not pass for one
    // stopped at its script.
    o.content = "/nonexistent";
    std::ostringstream out, errText;
    int code = runHeadless(o, {}, out, errText);
    err = errText.str();
    return code;
}

TEST(ScriptFiles, AFolderADeviceOrAFifoIsRefusedWithExitTwo) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("script_files." + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string fifo = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO that has no writer blocks, and /dev/zero never reaches an end, so the kind of
    // file has to be settled before reading. A reader that simply opened these paths would hang
    // this test instead of failing it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir.string(), "it is a folder, not a file"},
        {"/dev/zero", "it is a device, not a regular file"},
        {fifo, "it is a FIFO (a pipe), not a regular file"},
        {(dir / "none.txt").string(), "no such file"},
    };
    for (const auto& [path, why] : cases) {
        std::string err;
        EXPECT_EQ(runWithScript(path, err), kExitUsage) << path;
        // Compared in full, so any further output on the error stream fails the case too.
        EXPECT_EQ(err, "shopalong: cannot read the script " + path + ": " + why + "\n");
    }
    fs::remove_all(dir);
}

TEST(ScriptFiles, GarbageBytesAreShownEscapedAndOnlyTheFirstLinesOfThem) {
    const fs::path file =
        fs::temp_directory_path() / ("garbage_script." + std::to_string(getpid()));
    {
        // The inner block closes the stream, which puts all the bytes in the file before the
        // script is read.
        std::ofstream out(file, std::ios::binary);
        // The blank after \x07 also ends the hex escape. This line and the 100 below it make 101
        // malformed lines.
        out << "\x1b[2J\xff\xfe\x07 wipe\n";
        for (int i = 0; i < 100; ++i)
            out << "bogus" << i << "\n";
    }
    std::string err;
    EXPECT_EQ(runWithScript(file.string(), err), kExitUsage);
    fs::remove(file);
    // The raw bytes must not reach the terminal, where ESC [2J would clear the screen; the same
    // bytes must appear spelled out as text instead.
    EXPECT_EQ(err.find('\x1b'), std::string::npos);
    EXPECT_EQ(err.find('\xff'), std::string::npos);
    EXPECT_NE(err.find("\\x1b[2J\\xff\\xfe\\x07"), std::string::npos) << err;
    EXPECT_NE(err.find(": … and 81 more malformed lines\n"), std::string::npos) << err;
    // 20 malformed lines are shown and one line sums up the rest: 101 - 20 = 81 more, and 20 + 1 =
    // 21 line ends.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 21);
}

} // namespace
} // namespace host
