// The preferences store: values survive a restart, a damaged file costs nothing that can still
// be read, a failed write loses nothing on disk, and a writer killed at any moment leaves the
// old or the new file, never a broken one.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <csignal>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/file_preferences.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "tests/support/prefs_folder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using eng::FilePreferences;
using eng::LogLevel;
using eng::test::PrefsDir;
using eng::test::readBytes;
using eng::test::writeBytes;

// Keeps each line with its level, so that a test can check how many lines the store logged, how
// serious they are and what they say.
struct RecordingLog : eng::Log {
    std::vector<std::pair<LogLevel, std::string>> lines;
    void write(LogLevel level, std::string_view text) override {
        // A string_view does not own its characters, so the text is copied to stay valid after the
        // call.
        lines.emplace_back(level, std::string(text));
    }
};

// Joins kind and detail with one space: setting "level two" to -7 is recorded as "pref level two
// -7". The order of the list is the order of the events, and the tests compare it whole.
struct RecordingTrace : eng::Trace {
    std::vector<std::string> events;
    void event(std::string_view kind, std::string_view detail) override {
        events.push_back(std::string(kind) + " " + std::string(detail));
    }
};

// The files in `dir`, but for the lock file beside each preferences file, which stays there.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    // Only the last extension counts: "prefs.json.lock" is left out, while "prefs.json.tmp.Xy12Zq"
    // has the extension ".Xy12Zq" and is listed, which is how the tests notice a temporary file.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() != ".lock") names.push_back(entry.path().filename().string());
    // A directory is read in no particular order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// The file must hold a JSON object of integers and nothing else.
nlohmann::json parsedFile(const fs::path& p) {
    // With exceptions off, text that does not parse gives a discarded value, which is not an
    // object, so the next check fails and prints the bytes.
    nlohmann::json j = nlohmann::json::parse(readBytes(p), nullptr, false);
    EXPECT_TRUE(j.is_object()) << readBytes(p);
    return j;
}

// ---------------------------------------------------------------------------------------------
// What every Preferences implementation shares, so MemoryPreferences can stand in for the file
// store in tests of other code.

struct StoreKind {
    // Also the suffix of the test's name in the instantiation below, so it must be unique and made
    // of letters, digits or underscores.
    const char* name;
    // Builds the store under test. The trace is a pointer because a store may go without one; the
    // log is a reference and must outlive the store.
    std::function<std::unique_ptr<eng::Preferences>(const std::string& path, eng::Log&,
                                                    eng::Trace*)>
        make;
};

// GoogleTest finds this function by the type of its argument and uses it to print the parameter,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const StoreKind& k, std::ostream* os) {
    *os << k.name;
}

class PreferencesContract : public PrefsDir, public ::testing::WithParamInterface<StoreKind> {};

// A missing key and a key set to 0 both read 0, so only hasKey can tell them apart. That is why
// the first write here stores a 0.
TEST_P(PreferencesContract, MissingKeysReadZeroAndWritesAreTraced) {
    RecordingLog log;
    RecordingTrace trace;
    auto prefs = GetParam().make(path_, log, &trace);

    EXPECT_EQ(prefs->getInt("shoes/dressStorebtn"), 0);
    EXPECT_FALSE(prefs->hasKey("shoes/dressStorebtn"));

    prefs->setInt("shoes/dressStorebtn", 0);
    EXPECT_TRUE(prefs->hasKey("shoes/dressStorebtn")) << "a key set to 0 still exists";
    prefs->setInt("shoes/dressStorebtn", 4);
    prefs->setInt("level two", -7);
    EXPECT_EQ(prefs->getInt("shoes/dressStorebtn"), 4);
    EXPECT_EQ(prefs->getInt("level two"), -7);
    EXPECT_FALSE(prefs->hasKey("shoes")) << "no prefix matching";

    // Three writes give three events in order, and the reads in between leave none. Setting a key
    // again is traced again.
    EXPECT_EQ(trace.events,
              (std::vector<std::string>{"pref shoes/dressStorebtn 0", "pref shoes/dressStorebtn 4",
                                        "pref level two -7"}));
    EXPECT_TRUE(log.lines.empty());
}

// Batches nest, and only the end of the outermost one stores. Until then reads already see the new
// values while the trace stays empty, because an event stands for a stored value.
TEST_P(PreferencesContract, ABatchIsTracedAsStoredWhenItsOutermostScopeEnds) {
    RecordingLog log;
    RecordingTrace trace;
    auto prefs = GetParam().make(path_, log, &trace);
    {
        eng::PreferencesBatch visit(*prefs);
        prefs->setInt("shoesStorebtn", 1);
        {
            // Opened on the same store inside the outer batch, so its destructor runs first and
            // must not end the outer one.
            eng::PreferencesBatch inner(*prefs);
            prefs->setInt("progressGoods", 6);
        }
        EXPECT_TRUE(trace.events.empty()) << "an inner batch's end stores nothing yet";
        prefs->setInt("progressGoods", 7);
        EXPECT_EQ(prefs->getInt("progressGoods"), 7) << "values read as set at once";
    }
    // The batch keeps each write rather than just the last per key: progressGoods appears with 6
    // and then with 7.
    EXPECT_EQ(trace.events,
              (std::vector<std::string>{"pref shoesStorebtn 1", "pref progressGoods 6",
                                        "pref progressGoods 7"}));
    prefs->setInt("musicOff", 1);
    EXPECT_EQ(trace.events.back(), "pref musicOff 1") << "after the batch, writes are lone again";
    EXPECT_TRUE(log.lines.empty());
}

// Runs each contract test once per store. The memory store gets neither path nor log, so it can
// meet the contract only through its values and its trace.
INSTANTIATE_TEST_SUITE_P(
    Prefs, PreferencesContract,
    ::testing::Values(StoreKind{"File",
                                [](const std::string& path, eng::Log& log, eng::Trace* trace) {
                                    return std::make_unique<FilePreferences>(path, log, trace);
                                }},
                      StoreKind{"Memory",
                                [](const std::string&, eng::Log&, eng::Trace* trace) {
                                    return std::make_unique<eng::MemoryPreferences>(trace);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

using FilePrefs = PrefsDir;

// Each block closes its store before the next opens the same path, so what the later store reads
// must have come from the file. The keys include an empty one, edge spaces, quotes, control
// characters and text beyond ASCII, and the values include both ends of int.
TEST_F(FilePrefs, ValuesSurviveARestartWithKeysStoredExactly) {
    const std::vector<std::pair<std::string, int>> entries = {
        {"shoes/dressStorebtn", 1},     {"bags/level 3/stars", 3},
        {" leading and trailing ", -1}, {"", 42},
        {"Schühe/靴/👟", INT_MAX},       {"min", INT_MIN},
        {"quote\"back\\slash", 9},      {"line\nbreak\ttab", 8},
    };
    RecordingLog log;
    {
        FilePreferences first(path_, log);
        for (const auto& [key, value] : entries)
            first.setInt(key, value);
    }
    {
        FilePreferences second(path_, log);
        for (const auto& [key, value] : entries) {
            EXPECT_TRUE(second.hasKey(key)) << key;
            EXPECT_EQ(second.getInt(key), value) << key;
        }
        EXPECT_FALSE(second.hasKey("shoes/dressstorebtn")) << "keys are case-sensitive";
        // A write by a store that loaded its values must keep the other entries; the third store
        // and the entry count below check this.
        second.setInt("shoes/dressStorebtn", 2);
    }
    FilePreferences third(path_, log);
    EXPECT_EQ(third.getInt("shoes/dressStorebtn"), 2);
    EXPECT_EQ(third.getInt("min"), INT_MIN);

    nlohmann::json onDisk = parsedFile(path_);
    // The second write changed a key already there, so the count is still that of the list: an
    // overwrite replaces the entry instead of adding one.
    EXPECT_EQ(onDisk.size(), entries.size());
    EXPECT_EQ(onDisk["Schühe/靴/👟"], INT_MAX);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"prefs.json"}) << "no temporary files left";
}

TEST_F(FilePrefs, CreatesMissingFoldersOnTheFirstWrite) {
    // Two missing levels, one with a space in its name, so creating just the last folder would not
    // do.
    const fs::path nested = dir_ / "a" / "b c" / "prefs.json";
    RecordingLog log;
    FilePreferences prefs(nested.string(), log);
    EXPECT_FALSE(fs::exists(nested.parent_path())) << "opening alone writes nothing";
    prefs.setInt("coins", 5);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(parsedFile(nested)["coins"], 5);
}

// Opening the store is what cleans up. It removes temporary files named after its own file and
// leaves the backup and another file's temporary file alone.
TEST_F(FilePrefs, StaleTemporaryFileOfAKilledWriterIsCleanedAndIgnored) {
    {
        eng::NullLog quiet;
        // The temporary store is destroyed at the end of this statement, so no other store is open
        // when the stray files are placed.
        FilePreferences(path_, quiet).setInt("coins", 7);
    }
    // Cut off and holding a different number, 9 against 7, so a store that read this file would
    // show it in the value or in the log.
    writeBytes(dir_ / "prefs.json.tmp.Xy12Zq", "{\"coins\": 9");
    writeBytes(dir_ / "prefs.json.bak", "keep me");
    writeBytes(dir_ / "other.json.tmp.Ab34Cd", "not ours");

    RecordingLog log;
    FilePreferences prefs(path_, log);
    EXPECT_EQ(prefs.getInt("coins"), 7);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(namesIn(dir_),
              (std::vector<std::string>{"other.json.tmp.Ab34Cd", "prefs.json", "prefs.json.bak"}));
}

// JSON text must be UTF-8, so this key cannot be written. It must not block the others: the write
// of "stars" that follows still reaches the file, and without a second error line.
TEST_F(FilePrefs, KeyThatIsNotUtf8StaysInMemoryAndDoesNotSpoilTheFile) {
    RecordingLog log;
    FilePreferences prefs(path_, log);
    prefs.setInt("coins", 3);
    prefs.setInt("bad\xff", 1);
    prefs.setInt("stars", 2);

    EXPECT_EQ(prefs.getInt("bad\xff"), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);
    EXPECT_EQ(parsedFile(path_), (nlohmann::json{{"coins", 3}, {"stars", 2}}));
}

// ---------------------------------------------------------------------------------------------
// Damaged files

struct DamageCase {
    // The bytes of a damaged file and what must become of them: survivors are read and saved
    // again, dropped keys must not exist at all, not even as 0.
    const char* name;
    std::string bytes;
    const char* problem; // what the warning must say is wrong
    std::vector<std::pair<std::string, int>> survivors;
    std::vector<std::string> dropped;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedFile : public PrefsDir, public ::testing::WithParamInterface<DamageCase> {};

// Follows a damaged file through its whole course: one warning, an exact copy under another name,
// the readable entries in memory, then a sound file after the next write that opens without a
// word.
TEST_P(DamagedFile, StartsWithWhatIsReadableAndSetsTheOriginalAside) {
    const DamageCase& c = GetParam();
    writeBytes(path_, c.bytes);

    RecordingLog log;
    FilePreferences prefs(path_, log);

    ASSERT_EQ(log.lines.size(), 1u) << "exactly one line for a damaged file";
    EXPECT_EQ(log.lines[0].first, LogLevel::Warning);
    const std::string& warning = log.lines[0].second;
    EXPECT_NE(warning.find(path_), std::string::npos) << warning;
    EXPECT_NE(warning.find(path_ + ".damaged"), std::string::npos) << warning;
    EXPECT_NE(warning.find(c.problem), std::string::npos) << warning;
    // The warning quotes parts of a file that may hold anything, yet it must stay on one line of
    // the log.
    EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;

    EXPECT_EQ(readBytes(path_ + ".damaged"), c.bytes) << "the original is kept byte for byte";
    for (const auto& [key, value] : c.survivors) {
        EXPECT_TRUE(prefs.hasKey(key)) << key;
        EXPECT_EQ(prefs.getInt(key), value) << key;
    }
    for (const auto& key : c.dropped)
        EXPECT_FALSE(prefs.hasKey(key)) << key;

    prefs.setInt("after", 1);
    // Compared as a whole object, so a dropped entry that crept back into the file would fail the
    // test too.
    nlohmann::json expected = {{"after", 1}};
    for (const auto& [key, value] : c.survivors)
        expected[key] = value;
    EXPECT_EQ(parsedFile(path_), expected);

    RecordingLog again;
    FilePreferences reopened(path_, again);
    EXPECT_TRUE(again.lines.empty()) << "the rewritten file is sound";
    for (const auto& [key, value] : c.survivors)
        EXPECT_EQ(reopened.getInt(key), value) << key;
}

// The first store is opened and closed without a setInt. If the second open is silent and finds
// the survivors, the first must have written them back itself.
TEST_P(DamagedFile, RescuedEntriesAreSavedEvenIfNothingIsWrittenLater) {
    const DamageCase& c = GetParam();
    writeBytes(path_, c.bytes);
    {
        eng::NullLog quiet;
        FilePreferences opened(path_, quiet);
    }
    RecordingLog log;
    FilePreferences reopened(path_, log);
    EXPECT_TRUE(log.lines.empty());
    for (const auto& [key, value] : c.survivors)
        EXPECT_EQ(reopened.getInt(key), value) << key;
}

// The s suffix makes a std::string of the literal's full length; as a C string it would end at the
// first NUL byte.
const std::string kBinaryGarbage = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\x01"s;

// An entry counts as complete once something valid ends it: in TruncatedAfterAnEntry a comma
// follows the 3, so it is kept, while the 12 that meets the end of the file is not. Numbers
// written with a point or an exponent are dropped, so 1e3 goes although its value is whole. In
// TrailingGarbage the object takes 8 bytes and the newline is the 9th, so the stray bytes start at
// 10.
INSTANTIATE_TEST_SUITE_P(
    Prefs, DamagedFile,
    ::testing::Values(
        DamageCase{"BinaryGarbage", kBinaryGarbage, "not valid JSON (at byte 1)", {}, {}},
        DamageCase{"EmptyFile", "", "empty", {}, {}},
        DamageCase{"TopLevelArray", "[1, 2, 3]", "holds a list", {}, {}},
        DamageCase{"TopLevelNumber", "17", "holds a single value", {}, {}},
        DamageCase{"TruncatedAfterAnEntry",
                   "{\n  \"coins\": 120,\n  \"shoes/dressStorebtn\": 3,\n  \"sto",
                   "cut off",
                   {{"coins", 120}, {"shoes/dressStorebtn", 3}},
                   {}},
        // The cut may have shortened the number (1250 -> 12): the last entry is not trusted.
        DamageCase{"TruncatedInsideANumber",
                   "{\"coins\": 5, \"stars\": 12",
                   "cut off",
                   {{"coins", 5}},
                   {"stars"}},
        DamageCase{"GarbageRightAfterANumber",
                   "{\"coins\": 5, \"stars\": 12\0\0"s,
                   "not valid JSON",
                   {{"coins", 5}},
                   {"stars"}},
        DamageCase{"StringValue",
                   R"({"a": 1, "b": "two", "c": 3})",
                   "entry \"b\" holds text",
                   {{"a", 1}, {"c", 3}},
                   {"b"}},
        DamageCase{"FloatValue",
                   R"({"a": 1.5, "b": 2, "c": 1e3})",
                   "entry \"a\" is not a whole number (2 entries dropped)",
                   {{"b", 2}},
                   {"a", "c"}},
        DamageCase{"OutOfRangeNumbers",
                   R"({"big": 2147483648, "small": -2147483649, "huge": 99999999999999999999,
                       "max": 2147483647, "min": -2147483648})",
                   "entry \"big\" is outside the 32-bit range",
                   {{"max", INT_MAX}, {"min", INT_MIN}},
                   {"big", "small", "huge"}},
        DamageCase{"NestedAndLiteralValues",
                   R"({"obj": {"inner": 1}, "list": [2], "t": true, "n": null, "ok": 4})",
                   "entry \"obj\" holds a nested object",
                   {{"ok", 4}},
                   {"obj", "list", "t", "n", "inner"}},
        DamageCase{"TrailingGarbage",
                   "{\"a\": 1}\n\0\0junk"s,
                   "stray bytes after its end (from byte 10)",
                   {{"a", 1}},
                   {}},
        DamageCase{"KeyGivenTwice",
                   R"({"coins": 1, "stars": 2, "coins": 5, "stars": 3})",
                   "entry \"coins\" is given more than once (its last value is kept) (2 entries "
                   "given again)",
                   {{"coins", 5}, {"stars", 3}},
                   {}},
        DamageCase{"InvalidUtf8InAKey",
                   "{\"ok\": 1, \"b\xff\": 2}",
                   "not valid JSON",
                   {{"ok", 1}},
                   {"b\xff"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilePrefs, EachDamagedFileIsSetAsideUnderItsOwnName) {
    const std::vector<std::string> damaged = {"one", "[2]", "{\"three\":"};
    // Each round damages the same path again, so the name ".damaged" is already taken in the
    // second round. Numbered names keep the earlier copies from being overwritten.
    for (const std::string& bytes : damaged) {
        writeBytes(path_, bytes);
        eng::NullLog quiet;
        FilePreferences prefs(path_, quiet);
    }
    EXPECT_EQ(readBytes(path_ + ".damaged"), "one");
    EXPECT_EQ(readBytes(path_ + ".damaged.1"), "[2]");
    EXPECT_EQ(readBytes(path_ + ".damaged.2"), "{\"three\":");
}

// ---------------------------------------------------------------------------------------------
// Writes that fail

// Lowers the largest file this process may write, the way a nearly full disk stops a write
// halfway. Works for root too, unlike a read-only folder.
class FileSizeLimit {
  public:
    // The signal is ignored before the limit drops, since SIGXFSZ would otherwise end the test
    // process. Ignored, it lets the write fail with an ordinary error that the store has to
    // handle.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit is lowered. The hard limit stays, which lets a process without
        // privileges raise the soft one again in the destructor.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit goes back first, so the default signal action does not return while the low limit
    // still holds.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// Takes from this process the right to ignore file permissions (root has it), so that a
// read-only folder is read-only for root too, as it is for the player's own account.
class WithoutPermissionOverride {
  public:
    WithoutPermissionOverride() {
        // If the capabilities cannot be read, dropped_ stays false and the destructor leaves
        // everything as it is.
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        // Version 3 of this interface splits the capability bits over two 32-bit words, hence the
        // arrays of two. Both rights dropped here lie in the first word.
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        // Only the effective set changes. The permitted set keeps the rights, and that is what
        // allows the destructor to take them back.
        lowered[0].effective &= ~kOverrides;
        dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutPermissionOverride() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }

  private:
    // Process id 0 means the calling thread, so the store must write from the thread that holds
    // this object.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// An obstacle goes through fixed steps: block before the store opens, holdDuringWrite around the
// one failing setInt, unblock before the write that must succeed.
struct FailureCase {
    const char* name;
    // Puts the obstacle in place; returns the path the store uses, or "" to skip the case.
    std::function<std::string(const fs::path& dir, std::string& skipReason)> block;
    std::function<void(const fs::path& dir)> unblock;
    // Some obstacles only bite while they are held (a resource limit), not while installed.
    std::function<std::shared_ptr<void>()> holdDuringWrite;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// A file that is there but cannot be read may hold the child's progress: it is never set aside
// nor written over, the values of the session stay in memory, and the grown-up is told at once.
struct UnreadableCase {
    // As with the failing writes, block and unblock are a pair, but here the obstacle is in place
    // before the store opens and its holder lives on through the first write.
    const char* name;
    const char* why; // in the error line
    // Makes the file at `path` unreadable; returns what holds it so (or null).
    std::function<std::shared_ptr<void>(const fs::path& path)> block;
    std::function<void(const fs::path& path)> unblock;
};

class UnreadableFile : public PrefsDir, public ::testing::WithParamInterface<UnreadableCase> {};

// The file starts with two entries that the store cannot see. A store that took it for missing
// would write a new file over them, so the bytes are compared after the failed write and the
// merged content after the next one.
TEST_P(UnreadableFile, IsKeptAsItIsAndNeverWrittenOver) {
    const UnreadableCase& c = GetParam();
    const std::string progress = "{\"casualdressStorebtn\": 1, \"shoesStorebtn\": 1}";
    writeBytes(path_, progress);
    // Keeps the obstacle alive until the reset below; for the folder case it is null and the
    // folder itself does the work.
    std::shared_ptr<void> held = c.block(path_);

    RecordingLog log;
    RecordingTrace trace;
    FilePreferences prefs(path_, log, &trace);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);
    EXPECT_NE(log.lines[0].second.find("\"" + path_ + "\" cannot be read (" + c.why + ")"),
              std::string::npos)
        << log.lines[0].second;
    EXPECT_TRUE(prefs.saveFailed()) << "the notice shows from the start";

    prefs.setInt("musicOff", 1);
    EXPECT_EQ(prefs.getInt("musicOff"), 1) << "the value holds for the session";
    // The event has another kind, "pref-unsaved", because the value is held in memory only.
    EXPECT_EQ(trace.events, std::vector<std::string>{"pref-unsaved musicOff 1"});
    EXPECT_FALSE(fs::exists(path_ + ".damaged"));

    // The dropped rights come back first, then the file itself is made readable.
    held.reset();
    c.unblock(path_);
    EXPECT_EQ(readBytes(path_), progress) << "what could not be read is untouched";
    // Readable again: the next write starts from what the file holds.
    prefs.setInt("soundOff", 1);
    // Two entries come from the file, musicOff from the failed write and soundOff from this one,
    // so the store must join its unsaved values with what it now reads.
    EXPECT_EQ(
        parsedFile(path_),
        (nlohmann::json{
            {"casualdressStorebtn", 1}, {"shoesStorebtn", 1}, {"musicOff", 1}, {"soundOff", 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, UnreadableFile,
    ::testing::Values(UnreadableCase{"NoReadPermission", "Permission denied",
                                     [](const fs::path& path) -> std::shared_ptr<void> {
                                         // The mode alone would not stop root, so the right to
                                         // override it is dropped too, and the returned object
                                         // keeps it dropped.
                                         fs::permissions(path, fs::perms::none);
                                         return std::make_shared<WithoutPermissionOverride>();
                                     },
                                     [](const fs::path& path) {
                                         fs::permissions(path, fs::perms::owner_read |
                                                                   fs::perms::owner_write);
                                     }},
                      UnreadableCase{"AFolderInItsPlace", "it is a folder, not a file",
                                     [](const fs::path& path) -> std::shared_ptr<void> {
                                         // The real file is moved aside, not deleted, so that
                                         // unblock can put it back and the test can compare its
                                         // bytes.
                                         fs::rename(path, path.string() + ".away");
                                         fs::create_directory(path);
                                         return nullptr;
                                     },
                                     [](const fs::path& path) {
                                         // The folder has to go before the file can take its name
                                         // again. The removal works only on an empty folder, so it
                                         // also relies on the store having put nothing inside.
                                         fs::remove(path);
                                         fs::rename(path.string() + ".away", path);
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

class FailedWrite : public PrefsDir, public ::testing::WithParamInterface<FailureCase> {};

// One failed write, then one that succeeds on the same store. The failure must cost neither the
// old file nor the new value, and the second write must carry both keys to disk.
TEST_P(FailedWrite, LogsAnErrorKeepsTheValueAndLeavesTheOldFileIntact) {
    const FailureCase& c = GetParam();
    std::string skipReason;
    const std::string path = c.block(dir_, skipReason);
    // An empty path means the obstacle could not be set up here, and a test without it would prove
    // nothing.
    if (path.empty()) GTEST_SKIP() << skipReason;
    // With a regular file as the parent there is no old file to compare, so that check depends on
    // this flag.
    const bool hasOldFile = fs::exists(path);
    const std::string oldBytes = hasOldFile ? readBytes(path) : std::string();

    RecordingLog log;
    RecordingTrace trace;
    FilePreferences prefs(path, log, &trace);
    // The key is 206 characters long, so the new file cannot fit within the 64 bytes of the
    // disk-full case and the write has to stop partway.
    const std::string longKey = "store/" + std::string(200, 'k');
    {
        // The holder lives just for this block, so the limit or the dropped right is undone before
        // the checks, which read files themselves.
        std::shared_ptr<void> held = c.holdDuringWrite ? c.holdDuringWrite() : nullptr;
        EXPECT_NO_THROW(prefs.setInt(longKey, 5));
    }

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);
    EXPECT_NE(log.lines[0].second.find(path), std::string::npos) << log.lines[0].second;
    EXPECT_EQ(prefs.getInt(longKey), 5) << "the value is kept for the session";
    EXPECT_EQ(trace.events, std::vector<std::string>{"pref-unsaved " + longKey + " 5"})
        << "only a stored value is traced as one";
    if (hasOldFile) {
        EXPECT_EQ(readBytes(path), oldBytes) << "the old file is untouched";
    }

    c.unblock(dir_);
    // A failed write has to remove its own temporary file. The search covers subfolders because
    // two of the cases keep the file in one.
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
        EXPECT_EQ(entry.path().string().find(".tmp."), std::string::npos) << entry.path();

    prefs.setInt("next", 6);
    EXPECT_EQ(log.lines.size(), 1u) << "the next write, unblocked, succeeds";
    eng::NullLog quiet;
    // A fresh store reads from disk, so finding the long key shows that the second write saved it
    // along with its own.
    FilePreferences reopened(path, quiet);
    EXPECT_EQ(reopened.getInt(longKey), 5) << "the kept value reaches the disk with the next write";
    EXPECT_EQ(reopened.getInt("next"), 6);
}

void writeOldFile(const fs::path& file) {
    // Thirteen bytes, well under the 64 of the disk-full case, so only the new file runs into the
    // limit.
    writeBytes(file, "{\"coins\": 5}\n");
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, FailedWrite,
    ::testing::Values(
        FailureCase{"ReadOnlyFolder",
                    [](const fs::path& dir, std::string& skip) {
                        const fs::path folder = dir / "ro";
                        fs::create_directory(folder);
                        writeOldFile(folder / "prefs.json");
                        // Read and execute still allow listing the folder and opening the file in
                        // it, but creating, renaming or deleting an entry needs write permission.
                        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                        // Needed for the probe alone and undone on return; the test drops the
                        // right again through holdDuringWrite.
                        WithoutPermissionOverride asThePlayer;
                        const fs::path probe = folder / "probe";
                        // If a file can be created here after all, the obstacle does not work in
                        // this environment, and the case is skipped instead of failing.
                        if (std::FILE* f = std::fopen(probe.c_str(), "w")) {
                            std::fclose(f);
                            fs::remove(probe);
                            skip = "this process writes into read-only folders even without the "
                                   "right to override permissions";
                            return std::string();
                        }
                        return (folder / "prefs.json").string();
                    },
                    [](const fs::path& dir) { fs::permissions(dir / "ro", fs::perms::owner_all); },
                    [] { return std::make_shared<WithoutPermissionOverride>(); }},
        FailureCase{"ParentIsARegularFile",
                    [](const fs::path& dir, std::string&) {
                        // A path that goes through a regular file can neither be opened nor have
                        // its folders created, for root as well. Once the blocker is gone, the
                        // store can create a folder of that name.
                        writeBytes(dir / "blocker", "a file, not a folder");
                        return (dir / "blocker" / "prefs.json").string();
                    },
                    [](const fs::path& dir) { fs::remove(dir / "blocker"); },
                    {}},
        FailureCase{"DiskFullMidWrite",
                    [](const fs::path& dir, std::string&) {
                        writeOldFile(dir / "prefs.json");
                        return (dir / "prefs.json").string();
                    },
                    [](const fs::path&) {}, [] { return std::make_shared<FileSizeLimit>(64); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The crash test: a writer process is killed with SIGKILL at many moments of its writes. After
// each kill the file must hold the last value the writer confirmed or the one it was writing,
// with every other entry intact, and open without a warning.
//
// The kills that matter most are made certain instead of left to timing: the writer holds still
// at the moment asked for and the test kills it there. In the middle of writing the temporary
// file: a file size limit of N bytes stops the write after byte N with SIGXFSZ, whose handler
// waits to be killed. Right after the file is in place: the trace line of the write, which comes
// after the durable write has returned, waits to be killed. The rest land at random times.

struct WriterProgress {
    // Set once the writer has opened the store and published its first confirmed value.
    std::atomic<int> ready;
    std::atomic<int> confirmed; // the last value whose setInt returned
    std::atomic<int> holding;   // the writer waits to be killed at the moment asked for
};
// A lock inside the atomic could belong to one process only, or stay locked when the writer is
// killed. Lock-free atomics work on the shared memory directly.
static_assert(std::atomic<int>::is_always_lock_free, "shared between processes");

constexpr const char* kCounter = "progress/counter";
constexpr int kStableKeys = 92;
// Distinct exit codes, so the failure message tells how a writer ended that should have been
// killed.
constexpr int kWriterLogged = 3;
constexpr int kWriterStopped = 4;
constexpr int kWriterThrew = 5;

std::string stableKey(int i) {
    return "goods/item " + std::to_string(i);
}

// The order matters: the test casts kill % 3 to this type.
enum class KillAt { InTheTemporaryFile, AfterTheFileIsInPlace, RandomTime };

struct KillPlan {
    KillAt at = KillAt::RandomTime;
    // Counts from zero, so 2 lets two writes finish and stops the writer in the third.
    int writesBefore = 0; // writes the writer completes before the one it is killed in
    rlim_t bytes = 0;     // InTheTemporaryFile: bytes written before the write stops
};

WriterProgress* gProgress = nullptr; // for the signal handler of the writer process

// Tells the parent that the moment has come and then stays put. The loop is needed because pause
// returns after any handled signal; SIGKILL cannot be handled and ends it.
[[noreturn]] void holdUntilKilled() {
    gProgress->holding.store(1);
    for (;;)
        ::pause();
}

extern "C" void onFileSizeLimit(int) {
    holdUntilKilled();
}

// A writer must not log: any line means a write failed, which would make the test vacuous.
struct ExitOnAnyLine : eng::Log {
    void write(LogLevel, std::string_view) override { ::_exit(kWriterLogged); }
};

// The store reports a write to the trace inside setInt, so holding here stops the writer before
// setInt returns and before the value is confirmed.
struct HoldAtTheReport : eng::Trace {
    bool armed = false;
    void event(std::string_view, std::string_view) override {
        if (armed) holdUntilKilled();
    }
};

// The body of the forked child. It must not return or throw into the copy of the test runner it
// was forked from, so each way out is _exit, which also skips exit handlers and the flushing of
// copied output buffers.
[[noreturn]] void runWriter(const std::string& path, WriterProgress* progress, KillPlan plan) {
    try {
        gProgress = progress;
        ExitOnAnyLine log;
        HoldAtTheReport trace;
        FilePreferences prefs(path, log, &trace);
        // Counting goes on from the value on disk, so the counter grows across all the kills.
        int value = prefs.getInt(kCounter);
        progress->confirmed.store(value);
        // Set after confirmed, so a parent that sees ready also finds a valid confirmed value.
        progress->ready.store(1);
        for (int i = 0; i < 10'000'000; ++i) {
            if (i == plan.writesBefore && plan.at == KillAt::InTheTemporaryFile) {
                struct sigaction action = {};
                // The handler goes in before the limit is lowered, or the signal could end the
                // process by its default action before the parent sees holding.
                action.sa_handler = onFileSizeLimit;
                ::sigaction(SIGXFSZ, &action, nullptr);
                // A write that crosses the limit is cut short at it, and the next attempt raises
                // the signal. The temporary file then holds exactly plan.bytes bytes.
                struct rlimit limit = {plan.bytes, plan.bytes};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            trace.armed = i == plan.writesBefore && plan.at == KillAt::AfterTheFileIsInPlace;
            // The value goes up before the write and is confirmed after it, so a kill in between
            // leaves the file at confirmed or at confirmed + 1.
            prefs.setInt(kCounter, ++value);
            progress->confirmed.store(value);
        }
    } catch (...) {
        ::_exit(kWriterThrew);
    }
    ::_exit(kWriterStopped);
}

class PrefsCrash : public PrefsDir {
  protected:
    void SetUp() override {
        PrefsDir::SetUp();
        // Shared and anonymous memory is inherited over fork as the same pages. An ordinary member
        // would be copied, and the parent would not see the child's stores.
        void* shared = ::mmap(nullptr, sizeof(WriterProgress), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(shared, MAP_FAILED);
        progress_ = new (shared) WriterProgress{};
    }
    void TearDown() override {
        // Null if the mapping failed, because the assertion in SetUp leaves before the pointer is
        // set.
        if (progress_) ::munmap(progress_, sizeof(WriterProgress));
        PrefsDir::TearDown();
    }

    WriterProgress* progress_ = nullptr;
};

TEST_F(PrefsCrash, WriterKilledAtAnyMomentLeavesTheOldOrTheNewValue) {
    constexpr int kKills = 400;
    std::size_t fileSize = 0;
    {
        eng::NullLog quiet;
        FilePreferences seed(path_, quiet);
        for (int i = 0; i < kStableKeys; ++i)
            seed.setInt(stableKey(i), i * 7);
        seed.setInt(kCounter, 0);
        // Measured while the counter has a single digit. Later files are no shorter, so a byte
        // count below this size stops within the file.
        fileSize = fs::file_size(path_);
    }
    // Kills in turn in the temporary file (after a byte count spread over the whole file), after
    // the file is in place, and at a random time (log scale from 3 us to 4 ms, out of order).
    auto planFor = [&](int kill) {
        KillPlan plan;
        plan.at = static_cast<KillAt>(kill % 3);
        // Changes after each full turn of the three kinds: kills 0 to 2 get 0, kills 3 to 5 get 1,
        // kills 6 to 8 get 2, then 0 again. Each kind thus meets each count.
        plan.writesBefore = (kill / 3) % 3;
        // Multiplying by 37, which shares no factor with 400, scatters the stops over the file:
        // kill 3 gives 111/400 of the size and kill 12 gives 44/400. The result is below the full
        // size, so the write is always cut.
        plan.bytes = static_cast<rlim_t>(((kill * 37) % kKills) * fileSize / kKills);
        return plan;
    };
    auto delayFor = [](int kill) {
        // Runs from 0 to 1 in scattered order. Kill 2 gives 194/399, about 0.49, and so a delay
        // near 99 microseconds.
        double fraction = ((kill * 97) % kKills) / double(kKills - 1);
        return std::chrono::duration<double, std::micro>(3.0 * std::pow(4000.0 / 3.0, fraction));
    };

    int killsDuringAWrite = 0; // a temporary file was left behind
    int killsAfterRename = 0;  // the new value was in place but not yet confirmed
    const auto start = std::chrono::steady_clock::now();
    int before = 0; // the counter on disk when the writer starts
    // The loop ends at the first failed check, as each round builds on the file the last one left.
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        const KillPlan plan = planFor(kill);
        progress_->ready.store(0);
        progress_->holding.store(0);
        // Reset before the fork, so a store by the new writer cannot be overwritten. The -1 lies
        // below any counter on disk, which exposes a writer that never started.
        progress_->confirmed.store(-1);

        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) runWriter(path_, progress_, plan);

        // Waiting on the writer, not on the clock; the deadline only keeps a broken writer from
        // hanging the test.
        std::atomic<int>& waitFor =
            plan.at == KillAt::RandomTime ? progress_->ready : progress_->holding;
        int status = 0;
        bool exited = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!waitFor.load() && !exited && std::chrono::steady_clock::now() < deadline) {
            // Polling without blocking notices a writer that ended by itself, instead of waiting
            // for a flag it will not set.
            exited = ::waitpid(pid, &status, WNOHANG) == pid;
            sched_yield();
        }
        // A writer that has ended is already reaped, so its process id may belong to another
        // process and must not be signalled.
        if (!exited) {
            if (plan.at == KillAt::RandomTime) std::this_thread::sleep_for(delayFor(kill));
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself (exit code "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ") at kill " << kill;
        if (plan.at != KillAt::RandomTime) {
            ASSERT_EQ(progress_->holding.load(), 1) << "kill " << kill << " came too early";
        }

        // Read after the writer has been reaped, so the value can no longer change.
        const int confirmed = progress_->confirmed.load();
        ASSERT_GE(confirmed, before) << "the writer never got going at kill " << kill;
        const auto names = namesIn(dir_);
        if (names.size() > 1) ++killsDuringAWrite;
        // Only this kind is certain to leave a temporary file. If before is 10 and writesBefore is
        // 2, the writer has confirmed 12 and stopped while writing 13.
        if (plan.at == KillAt::InTheTemporaryFile) {
            EXPECT_EQ(confirmed, before + plan.writesBefore) << "kill " << kill;
            ASSERT_EQ(names.size(), 2u) << "kill " << kill << ": the temporary file is there";
            const fs::path temp = dir_ / (names[0] == "prefs.json" ? names[1] : names[0]);
            EXPECT_EQ(fs::file_size(temp), plan.bytes)
                << "kill " << kill << ": the write stopped after the bytes asked for";
        }

        RecordingLog log;
        // Opens the store as a restart would, with no repair in between; this open is also what
        // removes the temporary file checked at the end of the round.
        FilePreferences after(path_, log);
        // The message is built only when the check fails, and then lines[0] exists.
        EXPECT_TRUE(log.lines.empty()) << "kill " << kill << ": " << log.lines[0].second;
        const int value = after.getInt(kCounter);
        EXPECT_TRUE(value == confirmed || value == confirmed + 1)
            << "kill " << kill << ": file holds " << value << ", writer confirmed " << confirmed;
        // The writer died after the new file was in place but before it could confirm the value.
        if (value == confirmed + 1) ++killsAfterRename;
        if (plan.at == KillAt::InTheTemporaryFile) {
            EXPECT_EQ(value, confirmed) << "kill " << kill << ": the old value stays";
        } else if (plan.at == KillAt::AfterTheFileIsInPlace) {
            EXPECT_EQ(value, confirmed + 1) << "kill " << kill << ": the new value is in place";
        }
        // The next writer starts from what the file holds, which may be one more than the last
        // confirmed value.
        before = value;
        for (int i = 0; i < kStableKeys; ++i)
            ASSERT_EQ(after.getInt(stableKey(i)), i * 7) << "kill " << kill;
        EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"prefs.json"})
            << "kill " << kill << ": the stale temporary file is gone after a restart";
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The counter starts at 0 and each write adds 1, so its last value on disk is the number of
    // writes that reached the file.
    std::printf("[ crash    ] %d kills in %.2f s, %d writes done; %d kills during a write, %d "
                "right after the rename\n",
                kKills, seconds, before, killsDuringAWrite, killsAfterRename);
}

} // namespace
