// Several games on one preferences file (a second window), and another program editing it while
// a game runs: every write merges with what the file holds under the file's lock, so no value
// any of them saved is lost, and a game that starts never disturbs another one's write.
#include "engine/prefs/file_preferences.hpp"
#include "tests/support/log_lines.hpp"
#include "tests/support/prefs_folder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using eng::FilePreferences;
using eng::test::PrefsDir;

eng::PrefsValues onDisk(const std::string& path) {
    return eng::decodePrefs(eng::test::readBytes(path)).values;
}

using SharedPrefsFile = PrefsDir;

TEST_F(SharedPrefsFile, TwoGamesKeepEachOthersValues) {
    eng::test::LogLines log;
    FilePreferences a(path_, log), b(path_, log);
    a.setInt("a1", 1);
    b.setInt("b1", 1);
    a.setInt("a2", 1);
    b.setInt("b2", 1);
    EXPECT_EQ(onDisk(path_), (eng::PrefsValues{{"a1", 1}, {"a2", 1}, {"b1", 1}, {"b2", 1}}));
    EXPECT_EQ(a.getInt("b1"), 1) << "a game sees the other's values from its next write on";

    a.setInt("musicOff", 1);
    b.setInt("musicOff", 0); // the last write of a key wins
    a.setInt("a3", 1);       // and a's older value does not come back with its next write
    EXPECT_EQ(onDisk(path_).at("musicOff"), 0);
    EXPECT_EQ(a.getInt("musicOff"), 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SharedPrefsFile, ABatchIsOneWriteAtItsEndMergedWithAnotherGamesValues) {
    eng::test::LogLines log;
    FilePreferences a(path_, log), b(path_, log);
    a.setInt("a1", 1);
    {
        eng::PreferencesBatch visit(a);
        a.setInt("shoesStorebtn", 1);
        a.setInt("progressGoods", 6);
        EXPECT_EQ(onDisk(path_), (eng::PrefsValues{{"a1", 1}})) << "nothing written yet";
        b.setInt("b1", 1); // the other window saves meanwhile
        a.setInt("progressGoods", 7);
    }
    EXPECT_EQ(onDisk(path_),
              (eng::PrefsValues{{"a1", 1}, {"b1", 1}, {"progressGoods", 7}, {"shoesStorebtn", 1}}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SharedPrefsFile, AnEditByAnotherProgramIsKeptByTheNextSave) {
    eng::test::LogLines log;
    FilePreferences game(path_, log);
    game.setInt("casualdressStorebtn", 1);
    eng::test::writeBytes(path_, R"({"casualdressStorebtn": 1, "shoesStorebtn": 1})");
    game.setInt("musicOff", 1);
    EXPECT_EQ(
        onDisk(path_),
        (eng::PrefsValues{{"casualdressStorebtn", 1}, {"musicOff", 1}, {"shoesStorebtn", 1}}));
    EXPECT_TRUE(log.lines.empty());
}

// Games in processes of their own, saving at the same time, and games starting meanwhile (a
// start clears what a killed writer left): every value each one saved is in the file, and no
// write of any of them failed.
TEST_F(SharedPrefsFile, GamesSavingAtOnceInTheirOwnProcessesLoseNothing) {
    constexpr int kGames = 4;
    constexpr int kWrites = 60;
    std::vector<pid_t> games;
    for (int g = 0; g < kGames; ++g) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            eng::test::LogLines log;
            FilePreferences game(path_, log);
            for (int i = 0; i < kWrites; ++i) {
                game.setInt("g" + std::to_string(g) + "/" + std::to_string(i), i);
                FilePreferences starting(path_, log); // another window opening now
            }
            ::_exit(log.lines.empty() && !game.saveFailed() ? 0 : 1);
        }
        games.push_back(pid);
    }
    for (pid_t pid : games) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    eng::PrefsValues values = onDisk(path_);
    EXPECT_EQ(values.size(), static_cast<std::size_t>(kGames * kWrites));
    for (int g = 0; g < kGames; ++g)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(values["g" + std::to_string(g) + "/" + std::to_string(i)], i);
}

TEST_F(SharedPrefsFile, AValueThatWouldOutgrowTheFileIsRefusedAndTheFileStaysReadable) {
    eng::test::LogLines log;
    FilePreferences game(path_, log);
    game.setInt("casualdressStorebtn", 1);
    const std::string longKey(1u << 20, 'k');
    game.setInt(longKey, 1);
    EXPECT_EQ(game.getInt(longKey), 1) << "it holds for the session";
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.has("is not saved: the key would make the saved preferences")) << log.lines[0];
    EXPECT_TRUE(game.saveFailed());
    game.setInt("shoesStorebtn", 1);

    eng::test::LogLines again;
    FilePreferences next(path_, again);
    EXPECT_TRUE(again.lines.empty()) << "the file was never made too large to read";
    EXPECT_EQ(onDisk(path_), (eng::PrefsValues{{"casualdressStorebtn", 1}, {"shoesStorebtn", 1}}));
}

} // namespace
