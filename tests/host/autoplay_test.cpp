// The autoplay bot on the real content: it finishes from whatever state it is handed, a game
// with no way on is reported stuck, and a monkey run repeats exactly with its seed.
#include "game/autoplay/autoplay_run.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/headless/date_text.hpp"
#include "platform/headless/recorded_game.hpp"
#include "platform/headless/script.hpp"
#include "platform/headless/script_runner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace host {
namespace {

struct BootedPlay {
    std::ostringstream err;
    RecordedGame game{nullptr, err, "", 1};
    eng::World& world = *game.world;

    BootedPlay() {
        BootedGame booted = bootGame(SHOPALONG_CONTENT_DIR, world);
        EXPECT_TRUE(booted.ok);
        startGame(booted, world);
    }
    // Brings the game somewhere through a script's real taps.
    void play(const std::string& lines) {
        Script script = parseScript(lines);
        ASSERT_TRUE(script.errors.empty()) << lines;
        ScriptRunner runner(world, game.trace, *game.prefs, {}, {}, err);
        RunResult r = runner.run(script.commands);
        ASSERT_EQ(r.exitCode, 0) << r.message;
    }
    game::autoplay::RunOutcome autoplay(int stores, int monkey = 0, std::uint64_t seed = 1,
                                        bool tapsOnly = false) {
        game::autoplay::RunSettings s;
        s.stores = stores;
        s.monkey = monkey;
        s.seed = seed;
        s.tapsOnly = tapsOnly;
        return game::autoplay::playStores(world, s);
    }
};

struct StartCase {
    const char* label;
    const char* script; // how the game is left before the bot takes over
};

const StartCase kStarts[] = {
    {"the main menu", ""},
    {"the parental gate over the main menu", "tap moreButton\nwait 0.5\n"},
    {"another store's aisle, a good already in the cart",
     "set pref casualdressStorebtn 1\ntap playButton\nwait 0.5\ntap casualdressStorebtn\n"
     "wait 0.5\ntap purseButton11\n"},
    {"an interstitial over the selection after a visit",
     "set childSafety interstitialEvery 1\n"
     "tap playButton\nwait 0.5\ntap handbagStorebtn\nwait 0.5\ntap purseButton1 x9 every 0.4\n"
     "wait 2\ndrag \"ShoppingCart/p1Image(Clone)\" onto scannerImage x9 every 1.7\nwait 1.7\n"
     "tap cashButton\nwait 0.4\ntap coin1\ntap coin2\ntap coin3\ntap coin4\ntap coin5\n"
     "tap coin6\ntap coin7\ntap coin8\ntap coin9\ntap coin10\nwait 2.5\n"
     "drag \"GetObject/p1Image(Clone)\" onto shoppingbagImage x9 every 0.5\nwait 2.5\n"
     "tap homebtn\nwait 2\nexpect active AdClose\n"},
};

TEST(Autoplay, FinishesFromWhateverStateItFinds) {
    for (const StartCase& c : kStarts) {
        SCOPED_TRACE(c.label);
        BootedPlay p;
        p.play(c.script);
        game::autoplay::RunOutcome out = p.autoplay(2);
        EXPECT_TRUE(out.finished) << out.problem;
        EXPECT_EQ(out.visitsDone, 2);
    }
}

// A child with one finger: every store played through, each step that asks for a drag done
// with a tap (the bot's moves are traced "autoplay tap …" and "autoplay drag …").
TEST(Autoplay, TapsAlonePlayEveryStore) {
    BootedPlay p;
    game::autoplay::RunOutcome out = p.autoplay(10, 0, 1, true);
    EXPECT_TRUE(out.finished) << out.problem;
    EXPECT_EQ(out.visitsDone, 10);
    int taps = 0, drags = 0;
    for (const TraceLine& line : p.game.trace.lines())
        if (line.kind == "autoplay") {
            taps += line.detail.starts_with("tap ");
            drags += line.detail.starts_with("drag ");
        }
    EXPECT_EQ(drags, 0);
    EXPECT_GT(taps, 100);
}

TEST(Autoplay, AGameWithNoWayOnIsReportedStuckWithItsStore) {
    BootedPlay p;
    p.play("tap playButton\nwait 0.5\n");
    for (eng::Object* root : p.world.roots())
        if (eng::Object* stores = root->find("Stores")) p.world.remove(*stores);
    game::autoplay::RunOutcome out = p.autoplay(10);
    EXPECT_FALSE(out.finished);
    EXPECT_EQ(out.store, 1);
    EXPECT_NE(out.problem.find("stuck on Selection"), std::string::npos) << out.problem;
}

// Once the day's play time is up the resting screen stands over the game and nothing on it
// leads on for a child: the bot touches the night once and ends there, rather than being stuck.
TEST(Autoplay, EndsOnTheRestingScreenOncePlayTimeIsUp) {
    const struct {
        const char* label;
        int secondsPlayed; // today, of the ten minutes allowed
        int visits;        // finished before the resting screen
    } cases[] = {{"time runs out during the first visit", 590, 1}, {"time is up already", 600, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BootedPlay p;
        p.game.clock.setNow(*parseLocalDateTime("2026-03-04T10:00"));
        p.play("set pref playLimitMinutes 10\nset pref playDay 20516\nset pref playSeconds0 " +
               std::to_string(c.secondsPlayed) + "\n");
        game::autoplay::RunOutcome out = p.autoplay(3);
        EXPECT_TRUE(out.finished) << out.problem;
        EXPECT_TRUE(out.rested);
        EXPECT_EQ(out.visitsDone, c.visits);
        // the resting screen came, the touch was answered, and the bot ended there
        std::vector<std::string> lines;
        for (const TraceLine& l : p.game.trace.lines())
            lines.push_back(l.kind + " " + l.detail);
        auto at = [&](const std::string& line) {
            return std::find(lines.begin(), lines.end(), line) - lines.begin();
        };
        const auto touch = at("autoplay tap restNight");
        ASSERT_LT(touch, static_cast<std::ptrdiff_t>(lines.size()));
        EXPECT_LT(at("notice timeUp"), touch);
        EXPECT_TRUE(std::any_of(lines.begin() + touch, lines.end(),
                                [](const std::string& l) { return l.starts_with("sound "); }));
        EXPECT_EQ(lines.back(), std::string("autoplay resting: play time is up after ") +
                                    (c.visits == 1 ? "1 store" : "0 stores"));
    }
}

TEST(Autoplay, AMonkeyRunRepeatsWithItsSeed) {
    std::vector<std::string> runs[2];
    for (auto& lines : runs) {
        BootedPlay p;
        game::autoplay::RunOutcome out = p.autoplay(1, 3, 42);
        EXPECT_TRUE(out.finished) << out.problem;
        EXPECT_GT(out.monkeyGestures, 0);
        for (const TraceLine& l : p.game.trace.lines())
            lines.push_back(TraceRecorder::format(l));
    }
    EXPECT_EQ(runs[0], runs[1]);
}

} // namespace
} // namespace host
