// The autoplay's command line: what it accepts, and the clear refusal of what it cannot do.
#include "platform/headless/command_line.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

// Runs a table of command lines through parseCommandLine and compares the whole error text, so a
// reworded message fails too. One accepted row is then parsed again to see that its values reach
// the options.
struct OptionCase {
    std::vector<std::string> args;
    const char* error; // empty: accepted
};

// The test picks the row at index 1 by position, so new rows belong after it.
const OptionCase kCases[] = {
    {{"--autoplay"}, ""},
    {{"--headless", "--autoplay", "--monkey", "3", "--runs", "20", "--seed", "5"}, ""},
    {{"--headless", "--monkey", "3"}, "--monkey works only with --autoplay"},
    {{"--headless", "--runs", "2"}, "--runs works only with --autoplay"},
    {{"--headless", "--autoplay", "--taps-only", "--monkey", "3"}, ""},
    {{"--headless", "--taps-only"}, "--taps-only works only with --autoplay"},
    {{"--autoplay", "--monkey", "3"}, "--monkey works only with --headless"},
    {{"--headless", "--autoplay", "--runs", "0"},
     "--runs needs a whole number from 1 to 1000000, not '0'"},
    {{"--headless", "--autoplay", "--monkey", "-1"},
     "--monkey needs a whole number from 0 to 1000000, not '-1'"},
    {{"--headless", "--autoplay", "--script", "a.txt"},
     "--autoplay and --script each play the game; give one of them"},
};

TEST(AutoplayOptions, AcceptedOrRefusedWithAClearMessage) {
    for (const OptionCase& c : kCases) {
        // Names the row by its last argument, so a row needs at least one.
        SCOPED_TRACE(c.args.back());
        ParsedOptions p = parseCommandLine(c.args, "content");
        EXPECT_EQ(p.error, c.error);
    }
    // This row gives --monkey 3 and --runs 20, the numbers expected below.
    ParsedOptions p = parseCommandLine(kCases[1].args, "content");
    EXPECT_TRUE(p.options.autoplay);
    EXPECT_EQ(p.options.monkey, 3);
    EXPECT_EQ(p.options.runs, 20);
}

} // namespace
} // namespace host
