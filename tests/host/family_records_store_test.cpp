// Everything the game keeps about play (the limit, the minutes, the progress figures, the
// receipts) goes into the one durable preferences file and nowhere else, and the parents'
// corner's reset clears all of it but the limit, a setting like the sound switches.
#include "engine/prefs/file_preferences.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/headless/date_text.hpp"
#include "platform/headless/recorded_game.hpp"
#include "platform/headless/script.hpp"
#include "platform/headless/script_runner.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVisit =
    "tap playButton\nwait 0.5\ntap handbagStorebtn\nwait 0.5\ntap purseButton1 x9 every 0.5\n"
    "wait 2\ndrag \"ShoppingCart/p1Image(Clone)\" onto scannerImage x9 every 1.6\nwait 1.6\n"
    "tap cashButton\ntap coin1 x10 every 0.2\nwait 2.1\n"
    "drag \"GetObject/p1Image(Clone)\" onto shoppingbagImage x9 every 0.3\nwait 2.1\n"
    "tap homebtn\nwait 20\n";

constexpr const char* kLimitInTheCorner =
    "tap parentsButton\nanswer gate\ntap cornerLimit20\nexpect pref playLimitMinutes 20\n"
    "tap cornerClose\n";

constexpr const char* kReset =
    "tap parentsButton\nanswer gate\ntap cornerReset\ntap cornerResetYes\n";

} // namespace

class FamilyRecordsStore : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "records-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "prefs.json").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // One run of the game on the file: the keys it reported written, each with its last value.
    std::map<std::string, int> play(const std::string& lines) {
        std::ostringstream err;
        RecordedGame game(nullptr, err, path_, 3);
        game.clock.setNow(*parseLocalDateTime("2026-03-04T10:00"));
        BootedGame booted = bootGame(SHOPALONG_CONTENT_DIR, *game.world);
        EXPECT_TRUE(booted.ok);
        startGame(booted, *game.world);
        Script script = parseScript(lines);
        EXPECT_TRUE(script.errors.empty()) << lines;
        ScriptRunner runner(*game.world, game.trace, *game.prefs, {}, {}, err);
        RunResult r = runner.run(script.commands);
        EXPECT_EQ(r.exitCode, 0) << r.message;
        std::map<std::string, int> written;
        for (const TraceLine& line : game.trace.lines()) {
            if (line.kind != "pref") continue;
            std::size_t blank = line.detail.rfind(' ');
            written[line.detail.substr(0, blank)] = std::atoi(line.detail.c_str() + blank + 1);
        }
        return written;
    }

    fs::path dir_;
    std::string path_;
};

namespace {

TEST_F(FamilyRecordsStore, EveryRecordIsInTheDurableFileAndTheResetClearsThem) {
    std::map<std::string, int> written = play(std::string(kLimitInTheCorner) + kVisit);
    for (const char* key :
         {"playLimitMinutes", "playDay", "playSeconds0", "progressVisits", "progressVisitsFinished",
          "progressStoresFinished", "progressGoods", "progressCoins", "receiptsMade",
          "receipt0Store", "receipt0Total", "receipt0Goods1"})
        EXPECT_TRUE(written.contains(key)) << key << " was never written";

    // Read back from the file alone, by a store that knows nothing of this run.
    std::ostringstream quiet;
    host::TraceRecorder none;
    host::TraceLog log(none, quiet);
    {
        eng::FilePreferences stored(path_, log);
        for (const auto& [key, value] : written)
            EXPECT_EQ(stored.getInt(key), value) << key;
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().extension() != ".lock") // the writers' lock holds no values
            files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"prefs.json"}) << "nothing kept beside the file";

    play(kReset);
    eng::FilePreferences afterReset(path_, log);
    for (const auto& [key, value] : written) {
        if (key == "playLimitMinutes") continue;
        EXPECT_EQ(afterReset.getInt(key), 0) << key << " outlived the reset";
    }
    EXPECT_EQ(afterReset.getInt("playLimitMinutes"), 20);
}

} // namespace
} // namespace host
