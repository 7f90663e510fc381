// The resting screen on the real content: the music fades out while it stands and comes back,
// at its authored volume, once a grown-up has granted one more visit.
#include "platform/boot/game_boot.hpp"
#include "platform/headless/date_text.hpp"
#include "platform/headless/recorded_game.hpp"
#include "platform/headless/script.hpp"
#include "platform/headless/script_runner.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace host {
namespace {

TEST(RestingScreen, TheMusicFadesOutAndComesBackAfterIt) {
    std::ostringstream err;
    RecordedGame game(nullptr, err, "", 1);
    game.clock.setNow(*parseLocalDateTime("2026-03-04T10:00"));
    BootedGame booted = bootGame(SHOPALONG_CONTENT_DIR, *game.world);
    ASSERT_TRUE(booted.ok);
    startGame(booted, *game.world);
    ScriptRunner runner(*game.world, game.trace, *game.prefs, {}, {}, err);
    // One runner and one world serve all the calls, so each piece of script goes on where the last
    // one stopped. An ASSERT in here leaves only the lambda; the test itself carries on after it.
    auto play = [&](const char* lines) {
        Script script = parseScript(lines);
        ASSERT_TRUE(script.errors.empty()) << lines;
        RunResult r = runner.run(script.commands);
        ASSERT_EQ(r.exitCode, 0) << r.message;
    };
    // -1 stands for no loop running at all, which keeps stopped music apart from a loop playing at
    // volume 0.
    auto musicVolume = [&] {
        auto loops = game.audio.loopsRunning();
        return loops.empty() ? -1.0f : loops.front()->volume;
    };
    play("wait 0.5\n");
    const float authored = musicVolume();
    ASSERT_GT(authored, 0.0f);

    // Day 20516 is 2026-03-04, the date the clock was set to, and 600 seconds are the whole limit
    // of 10 minutes, so the tap on play brings the timeUp notice at once.
    play("set pref playLimitMinutes 10\nset pref playDay 20516\nset pref playSeconds0 600\n"
         "tap playButton\nexpect trace \"notice timeUp\" 1\nwait 1\n");
    // About one second into the fade; the further 4 seconds below must bring it to exactly 0.
    const float early = musicVolume();
    EXPECT_LT(early, authored);
    EXPECT_GT(early, 0.0f) << "a fade, not a cut";
    play("wait 4\n");
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(game.audio.loopsRunning().size(), 1u) << "the music is quiet, not stopped";

    // Only 0.1 seconds pass after the grant, so the volume has to be back in full almost at once,
    // without a slow fade in.
    play("tap restGrownUps\nanswer gate\ntap restOneMore\nwait 0.1\n");
    EXPECT_FLOAT_EQ(musicVolume(), authored);
}

} // namespace
} // namespace host
