// Bytes that come from outside: bounded reads of regular files only, PNG headers, text made
// printable, counts that cannot overflow, and preferences that cannot be written.
#include "engine/core/saturating.hpp"
#include "engine/platform/file_read.hpp"
#include "engine/platform/printable_text.hpp"
#include "engine/prefs/file_preferences.hpp"
#include "engine/render/png_header.hpp"
#include "tests/support/log_lines.hpp"
#include "tests/support/png_bytes.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named by process id and test name, so that tests running
// side by side do not share files. The aliases below only give the groups of tests their own
// names.
class Scratch : public ::testing::Test {
  protected:
    Scratch() {
        dir_ = fs::temp_directory_path() /
               ("outside_input." + std::to_string(::getpid()) + "." +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that ended early may have left a folder with the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~Scratch() override { fs::remove_all(dir_); }

    // The stream is a temporary, so the file is closed and its bytes written out before the path
    // is returned. Binary mode keeps the size exact, which the tests at the cap depend on.
    std::string file(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }
    fs::path dir_;
};

using BoundedReads = Scratch;

TEST_F(BoundedReads, ReadRegularFilesUpToTheCapAndRefuseEverythingElseWithoutBlocking) {
    using S = BoundedRead::Status;
    // Nobody opens this pipe for writing, so an ordinary blocking open for reading would wait
    // without end.
    const std::string fifo = (dir_ / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        std::size_t cap;
        S status;
        std::string error;
    };
    // The files are made while this table is built. The cap itself is still allowed: 64 bytes pass
    // and 65 do not. A path that goes through the file "a" as if it were a folder counts as
    // missing, and /dev/zero is refused for its kind, since it has no end to reach.
    const std::vector<Case> cases = {
        {"small file", file("a", "hello"), 100, S::Ok, ""},
        {"exactly the cap", file("b", std::string(64, 'x')), 64, S::Ok, ""},
        {"one byte over", file("c", std::string(65, 'x')), 64, S::TooLarge,
         "it is larger than the 64 bytes a file of this kind may hold"},
        {"missing", (dir_ / "none").string(), 100, S::Missing, "no such file"},
        {"inside a file", (dir_ / "a" / "x").string(), 100, S::Missing, "no such file"},
        {"folder", dir_.string(), 100, S::Folder, "it is a folder, not a file"},
        {"FIFO with no writer", fifo, 100, S::NotAFile,
         "it is a FIFO (a pipe), not a regular file"},
        {"endless device", "/dev/zero", 1u << 20, S::NotAFile,
         "it is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A steady clock is not moved by changes of the system time.
        auto start = std::chrono::steady_clock::now();
        BoundedRead r = readFileBounded(c.path, c.cap);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.error, c.error);
        // A refused file gives no part of its content: the one of 65 bytes does not come back as
        // its first 64.
        if (c.status != S::Ok) {
            EXPECT_TRUE(r.bytes.empty());
        }
    }
    EXPECT_EQ(readFileBounded(dir_ / "a", 100).bytes, "hello");
}

TEST(PngHeaders, TheClaimedSizeIsReadAndBoundedBeforeAnyDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        int width, height;
        std::string problem;
    };
    // A side of 4000000000 does not fit a signed 32-bit number, whose largest value is 2147483647,
    // yet the message must show it in full. A PNG starts with 8 bytes of signature, 4 of chunk
    // length and 4 of chunk type, so cutting at 20 leaves the width but no height, and replacing 4
    // bytes at 12 changes the type of the first chunk.
    const std::vector<Case> cases = {
        {"sound", pngHeaderBytes(1400, 1188), 1400, 1188, ""},
        {"largest allowed", pngHeaderBytes(8192, 8192), 8192, 8192, ""},
        {"20000 square", pngHeaderBytes(20000, 20000), 0, 0,
         "its header claims 20000 x 20000 pixels; a picture may have at most 8192 x 8192"},
        {"one side too long", pngHeaderBytes(10, 4000000000u), 0, 0,
         "its header claims 10 x 4000000000 pixels; a picture may have at most 8192 x 8192"},
        {"empty", pngHeaderBytes(0, 10), 0, 0, "its header claims an empty picture"},
        {"cut short", pngHeaderBytes(10, 10).substr(0, 20), 0, 0, "it is not a PNG picture"},
        {"not a PNG", "GIF89a, not at all a PNG file", 0, 0, "it is not a PNG picture"},
        {"no header chunk", pngHeaderBytes(10, 10).replace(12, 4, "IDAT"), 0, 0,
         "it is not a PNG picture (its header chunk is missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngHeader h = readPngHeader(c.bytes);
        EXPECT_EQ(h.problem, c.problem);
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
    }
}

TEST(PrintableText, KeepsValidTextAndShowsEveryOtherByteEscaped) {
    // Bytes that are not valid UTF-8 are shown one by one as \x and two digits, while valid but
    // invisible or direction-changing characters are shown by code point: e2 80 ae is U+202E. Some
    // literals are split because a hex escape takes in every hex digit that follows, so \x9b and 1
    // would run together. The length 7 keeps the zero byte inside its string.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap playButton", "tap playButton"},
        {"caf\xc3\xa9 \xf0\x9f\x9b\x92", "caf\xc3\xa9 \xf0\x9f\x9b\x92"}, // é and a cart
        {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},                   // terminal control
        {std::string("a\tb\rc\0d", 7), "a\\tb\\x0dc\\x00d"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc0\xaf", "\\xc0\\xaf"},          // an overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"}, // a UTF-16 surrogate
        {"\xe2\x82", "\\xe2\\x82"},          // a character cut short
        {"\xc2\x9b"
         "1m",
         "\\xc2\\x9b1m"},                                // a C1 control
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},    // beyond U+10FFFF
        {"Title\xe2\x80\xae.json", "Title\\u202e.json"}, // a right-to-left override
        {"\xef\xbb\xbfwait", "\\ufeffwait"},             // a byte-order mark
        {"a\xe2\x81\xa6"
         "b\xe2\x80\x8f",
         "a\\u2066b\\u200f"}, // isolate, right-to-left mark
    };
    for (const auto& [in, shown] : cases)
        EXPECT_EQ(printableText(in), shown) << shown;
    // The limit counts the text kept; the ellipsis comes on top of it.
    EXPECT_EQ(printableText(std::string(10, 'x'), 4), "xxxx…");
}

// Overflow of signed numbers is undefined in C++, so the sum must be held at the limit and not
// left to wrap. kMax - 10 plus 60 would pass the end by 50 and gives kMax, while kMax plus -1 fits
// and stays exact.
TEST(SaturatingAdd, StopsAtTheEndsInsteadOfOverflowing) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(saturatingAdd(120, 60), 180);
    EXPECT_EQ(saturatingAdd(kMax, 60), kMax);
    EXPECT_EQ(saturatingAdd(kMax - 10, 60), kMax);
    EXPECT_EQ(saturatingAdd(kMin, -1), kMin);
    EXPECT_EQ(saturatingAdd(kMax, -1), kMax - 1);
}

using UnwritablePrefs = Scratch;

TEST_F(UnwritablePrefs, AFifoOrDeviceIsNeverReadNorReplacedAndTheFailureIsSignalled) {
    for (const std::string& path : {(dir_ / "pipe").string(), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        if (path != "/dev/null") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
        test::LogLines log;
        FilePreferences prefs(path, log); // opening the FIFO must not wait for a writer
        // The failure is already known after construction, before any value is set.
        EXPECT_TRUE(prefs.saveFailed());
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_TRUE(log.has("cannot use") || log.has("cannot be used")) << log.errors()[0];
        prefs.setInt("shoesStorebtn", 1);
        EXPECT_EQ(prefs.getInt("shoesStorebtn"), 1); // kept for the session
        // Saving by renaming a new file over the path would leave a regular file here, so the kind
        // of the path is checked after setInt.
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode)) << "replaced by a regular file";
        // Nor may the path be moved aside, as happens to a preferences file that is too large.
        EXPECT_FALSE(fs::exists(path + ".damaged"));
    }
}

TEST_F(UnwritablePrefs, AWriteThatFailsRaisesTheSignalAndAGoodOneDoesNot) {
    test::LogLines log;
    FilePreferences good((dir_ / "prefs.json").string(), log);
    good.setInt("a", 1);
    // A file that does not exist yet is no failure; the first setInt writes it.
    EXPECT_FALSE(good.saveFailed());

    // A file where the folder should be: no write can succeed, for root too.
    file("blocked", "not a folder");
    FilePreferences blocked((dir_ / "blocked" / "prefs.json").string(), log);
    EXPECT_FALSE(blocked.saveFailed()); // nothing was written yet
    // Setting a value saves at once, so the signal is up right after this call, and the value can
    // still be read from memory.
    blocked.setInt("a", 1);
    EXPECT_TRUE(blocked.saveFailed());
    EXPECT_EQ(blocked.getInt("a"), 1);
    EXPECT_TRUE(log.has("could not save"));
}

TEST_F(UnwritablePrefs, AFileLargerThanTheCapIsSetAsideAsDamaged) {
    // One byte over the cap is enough.
    const std::string path = file("prefs.json", std::string(kMaxPrefsFileBytes + 1, ' '));
    test::LogLines log;
    FilePreferences prefs(path, log);
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    EXPECT_TRUE(log.has("larger than the 1 MB")) << (log.lines.empty() ? "" : log.lines[0]);
    // Setting the large file aside frees its path, so this save can write a new one there.
    prefs.setInt("a", 1);
    EXPECT_FALSE(prefs.saveFailed());
}

} // namespace
} // namespace eng
