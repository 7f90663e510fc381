/*
 * Runs short scripts through ScriptRunner against a scene built in memory, then checks the exit
 * code, the message and what happened in the scene. RunnerScene joins the world, the trace and the
 * preferences, and its run method parses a text and gives the commands to a new runner. Small
 * components count the input that reaches them, so a test can see the effect of a tap, drag or
 * key. Time is the simulated time of the world, which makes exact checks on it possible. Object
 * lookup and TraceRecorder are also tested directly, without a script.
 */
#include "engine/prefs/memory_preferences.hpp"
#include "platform/boot/exit_codes.hpp"
#include "platform/headless/object_lookup.hpp"
#include "platform/headless/script_runner.hpp"
#include "tests/engine/ui_test_scene.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace host {
namespace {

using eng::Object;
using eng::Vec2;

// Hides its object on the second call, as a good taken off the shelf does.
class Vanisher : public eng::ComponentOf<Vanisher> {
  public:
    static constexpr const char* kTypeName = "Vanisher";
    // The click handler in the test is written "Vanisher.hit", so the name registered here and
    // kTypeName must both agree with that string. The table is built once, on the first call.
    static const eng::MethodTable& methodTable() {
        static const eng::MethodTable table = eng::MethodTable().add("hit", &Vanisher::hit);
        return table;
    }
    // The count goes up before the comparison: the first call gives 1 and leaves the object
    // active, the second gives 2 and hides it.
    void hit() {
        if (++hits == 2) object().setActive(false);
    }
    int hits = 0;
};

// Counts the drag callbacks, so that one complete drag shows as one begin and one end. The number
// of moves depends on how many steps the drag takes, so the test sets only a lower limit for it.
class DragProbe : public eng::ComponentOf<DragProbe> {
  public:
    static constexpr const char* kTypeName = "DragProbe";
    bool handlesDrag() const override { return true; }
    void onBeginDrag() override { ++begins; }
    void onDrag() override { ++moves; }
    void onEndDrag() override { ++ends; }
    int begins = 0, moves = 0, ends = 0;
};

// Counts the updates in which keyDown is true for the back key, not the commands that pressed it.
class BackKeyWatch : public eng::ComponentOf<BackKeyWatch> {
  public:
    static constexpr const char* kTypeName = "BackKeyWatch";
    void update() override {
        if (world().input().keyDown(eng::InputSystem::kBackKey)) ++downFrames;
    }
    int downFrames = 0;
};

// The order of the members matters: prefs keeps a pointer to trace, so trace has to be declared
// first, which also makes it the later of the two to be destroyed.
struct RunnerScene : eng::test::UiScene {
    TraceRecorder trace;
    // Preference writes go to the trace through this pointer, which is why a script can set a
    // preference and then expect the line "pref unlocked 2".
    eng::MemoryPreferences prefs{&trace};
    std::ostringstream notes;
    std::vector<std::string> shots;
    Object& screen = canvas("Screen");

    RunnerScene() {
        services.trace = &trace;
        services.prefs = &prefs;
        // The clock is read through a captured this, so a scene must stay where it was built and
        // not be copied or moved.
        trace.setClock([this] { return world.time(); });
    }

    // Each call makes a new runner but keeps the same world, trace and preferences, so a second
    // script starts from what the first one left behind, including the time.
    RunResult run(const std::string& text, double maxSeconds = 60, bool withShots = false) {
        Script script = parseScript(text);
        // ASSERT cannot be used here because it returns without a value, and this method returns a
        // RunResult.
        EXPECT_TRUE(script.errors.empty());
        RunSettings settings;
        settings.maxSeconds = maxSeconds;
        settings.scriptName = "test.txt";
        // Stays empty unless withShots is set. With an empty writer the runner skips a shot,
        // leaves a note and does not fail.
        ScriptRunner::ShotWriter writer;
        if (withShots)
            writer = [this](const std::string& f) {
                shots.push_back(f);
                return std::string();
            };
        ScriptRunner runner(world, trace, prefs, settings, writer, notes);
        return runner.run(script.commands);
    }
};

// ---- naming objects ------------------------------------------------------------------------

TEST(ScriptObjectLookup, FollowsNamesAsTheScriptWritesThem) {
    RunnerScene s;
    Object& stores = s.box(s.screen, "Stores", {0, 0}, {400, 400});
    // The slash is part of this one object's name. The lookup has to find it by that name alone
    // and also behind its parent's name, as "Stores/shoes/dressStorebtn".
    Object& slashed = s.box(stores, "shoes/dressStorebtn", {0, 0}, {10, 10});
    Object& shelfA = s.box(s.screen, "ShelfA", {0, 0}, {10, 10});
    Object& itemA = s.box(shelfA, "Item", {0, 0}, {10, 10});
    Object& shelfB = s.box(s.screen, "ShelfB", {0, 0}, {10, 10});
    Object& itemB = s.box(shelfB, "Item", {0, 0}, {10, 10});
    Object& hidden = s.box(s.screen, "Hidden", {0, 0}, {10, 10});
    hidden.setActive(false);
    Object& gone = s.box(s.screen, "Gone", {0, 0}, {10, 10});
    s.world.remove(gone);

    // A null expected means the lookup must find nothing. Hidden appears with both kinds of
    // Liveness to show that only AnyInScene reaches an inactive object.
    struct Case {
        const char* name;
        Liveness which;
        Object* expected;
    } cases[] = {
        {"shoes/dressStorebtn", Liveness::ActiveInHierarchy, &slashed},
        {"Stores/shoes/dressStorebtn", Liveness::ActiveInHierarchy, &slashed},
        {"Item", Liveness::ActiveInHierarchy, &itemA}, // first in tree order
        {"ShelfB/Item", Liveness::ActiveInHierarchy, &itemB},
        {"Stores/Item", Liveness::ActiveInHierarchy, nullptr}, // not a direct child
        {"Screen/Item", Liveness::ActiveInHierarchy, nullptr},
        {"Hidden", Liveness::ActiveInHierarchy, nullptr},
        {"Hidden", Liveness::AnyInScene, &hidden},
        {"Gone", Liveness::AnyInScene, nullptr}, // waiting for removal
        {"Nobody", Liveness::AnyInScene, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findScriptObject(s.world, c.name, c.which), c.expected) << c.name;

    shelfA.setActive(false); // the first Item is now inactive through its parent
    // The search may not give up at the first object with the right name: it passes over the Item
    // in ShelfA and takes the next one in tree order.
    EXPECT_EQ(findScriptObject(s.world, "Item", Liveness::ActiveInHierarchy), &itemB);
}

// Positions count from the middle of the screen with y upwards, while the results count from the
// top left with y downwards. Panel gives 640 + 100 = 740 and 360 - 50 = 310. Child adds its own
// offset to Panel's, (50, 70) in all, which gives 690 and 290.
TEST(ScriptObjectLookup, CentreIsWhereTheObjectIsDrawn) {
    RunnerScene s;
    Object& panel = s.box(s.screen, "Panel", {100, 50}, {300, 200});
    Object& child = s.box(panel, "Child", {-50, 20}, {40, 40});
    s.world.step(1.0 / 60);
    Vec2 p = screenCentre(panel), c = screenCentre(child);
    EXPECT_NEAR(p.x, 740, 0.01);
    EXPECT_NEAR(p.y, 310, 0.01);
    EXPECT_NEAR(c.x, 690, 0.01);
    EXPECT_NEAR(c.y, 290, 0.01);
}

// ---- input ---------------------------------------------------------------------------------

TEST(ScriptRunner, TapReachesWhateverIsOnTop) {
    RunnerScene s;
    s.button(s.screen, "Play", {0, 0}, {200, 200});
    s.button(s.screen, "Corner", {300, 200}, {100, 100});
    s.image(s.screen, "Cover", {300, 200}, {150, 150}); // drawn over Corner
    EXPECT_EQ(s.run("tap Play\ntap Play\ntap Corner").exitCode, kExitOk);
    EXPECT_EQ(s.counter.hits, 2);
}

TEST(ScriptRunner, RepetitionsStopQuietlyWhenTheObjectGoes) {
    RunnerScene s;
    Object& good = s.image(s.screen, "Good", {0, 0}, {100, 100});
    auto& vanisher = good.add<Vanisher>();
    good.add<eng::Button>().onClick.push_back({good.id(), "Vanisher.hit"});
    // The taps are due 0, 0.5 and 1 s after the first. The second hides Good, so the third ends
    // the command without an error and the script goes on to its next line.
    RunResult r = s.run("tap Good x5 every 0.5\nexpect inactive Good");
    EXPECT_EQ(r.exitCode, kExitOk) << r.message;
    EXPECT_EQ(vanisher.hits, 2);
    // The third repetition, due 1 s after the first, found the good gone.
    EXPECT_NEAR(s.world.time(), (1 + 60) / 60.0, 1e-9);
}

// The counterpart of the test above: an object missing at the first repetition is an error, even
// with x3. The message gives the script name, the line number, the line itself and then the
// reason.
TEST(ScriptRunner, TheFirstTapNeedsItsObject) {
    RunnerScene s;
    s.box(s.screen, "Sleeping", {0, 0}, {100, 100}).setActive(false);
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"tap Nobody x3", "test.txt:1: tap Nobody x3: \"Nobody\" is not in the scene"},
        {"wait 0.1\ntap Sleeping", "test.txt:2: tap Sleeping: \"Sleeping\" is inactive"},
        {"drag Nobody onto Sleeping", "\"Nobody\" is not in the scene"},
    };
    for (const Case& c : cases) {
        RunResult r = s.run(c.script);
        EXPECT_EQ(r.exitCode, kExitFailed) << c.script;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    }
}

// The button exists and is active, but its centre lies at x = 640 + 900 = 1540, beyond the right
// edge. The command must fail before any click is delivered.
TEST(ScriptRunner, TapOffTheScreenFails) {
    RunnerScene s;
    s.button(s.screen, "FarAisle", {900, 0}, {100, 100});
    RunResult r = s.run("tap FarAisle");
    EXPECT_EQ(r.exitCode, kExitFailed);
    EXPECT_NE(r.message.find("off the screen"), std::string::npos) << r.message;
    EXPECT_EQ(s.counter.hits, 0);
}

TEST(ScriptRunner, DragMovesFromOneCentreToTheOther) {
    RunnerScene s;
    auto& probe = s.image(s.screen, "Coin", {-300, 0}, {100, 100}).add<DragProbe>();
    s.image(s.screen, "Bag", {300, -100}, {100, 100});
    RunResult r = s.run("drag Coin onto Bag");
    EXPECT_EQ(r.exitCode, kExitOk) << r.message;
    EXPECT_EQ(probe.begins, 1);
    EXPECT_GE(probe.moves, 1);
    EXPECT_EQ(probe.ends, 1);
    // The centre of Bag in screen coordinates: 640 + 300 = 940 and 360 + 100 = 460. The pointer
    // has to end exactly there and be released.
    EXPECT_EQ(s.world.input().pointerPosition(), (Vec2{940, 460}));
    EXPECT_FALSE(s.world.input().pointerHeld());
}

// Two presses must give two counted updates, one each. The wait between them lets frames pass in
// which the key has to read as up again.
TEST(ScriptRunner, BackKeyIsDownForOneFrame) {
    RunnerScene s;
    auto& watch = s.world.create("Watcher").add<BackKeyWatch>();
    EXPECT_EQ(s.run("key back\nwait 0.5\nkey back").exitCode, kExitOk);
    EXPECT_EQ(watch.downFrames, 2);
}

// ---- expectations --------------------------------------------------------------------------

TEST(ScriptRunner, ExpectationsSayWhatTheyFound) {
    RunnerScene s;
    s.box(s.screen, "Label", {0, 0}, {200, 50}).add<eng::Text>().setText("3 coins");
    s.box(s.screen, "Lock", {0, 0}, {50, 50}).setActive(false);
    s.box(s.screen, "Plain", {0, 0}, {50, 50});
    s.trace.event("screen", "MAINMENU");
    s.trace.event("sound", "btnClick");
    s.trace.event("sound", "btnClick");

    // The rows run in order on one scene and build on each other. The first two preference rows
    // need "unlocked" unset, the next sets it to 2, and the last row counts that single write in
    // the trace.
    struct Case {
        const char* line;
        const char* found; // empty: the expectation holds
    } cases[] = {
        {"expect screen MAINMENU", ""},
        {"expect screen SELECTION", "the screen is MAINMENU"},
        {"expect active Label", ""},
        {"expect active Lock", "\"Lock\" is inactive"},
        {"expect active Nobody", "\"Nobody\" is not in the scene"},
        {"expect inactive Lock", ""},
        {"expect inactive Label", "\"Label\" is active"},
        {"expect inactive Nobody", "\"Nobody\" is not in the scene"},
        {"expect text Label \"3 coins\"", ""},
        {"expect text Label \"4 coins\"", "the text is \"3 coins\""},
        {"expect text Plain \"\"", "\"Plain\" has no Text"},
        {"expect pref unlocked 0", ""}, // a missing key reads as 0
        {"expect pref unlocked 2", "\"unlocked\" is not set"},
        {"set pref unlocked 2\nexpect pref unlocked 2", ""},
        {"expect pref unlocked 3", "\"unlocked\" is 2"},
        {"expect trace \"sound btn\"", ""},
        {"expect trace \"sound btn\" 2", ""},
        {"expect trace \"sound btn\" 1", "2 trace lines contain \"sound btn\""},
        {"expect trace \"url\"", "0 trace lines contain \"url\""},
        {"expect trace \"pref unlocked 2\" 1", ""},
    };
    // A trace text matches any part of a line, so "sound btn" finds both btnClick lines. Without a
    // number one match is enough; with a number the count must be equal, so 2 holds and 1 fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RunResult r = s.run(c.line);
        if (*c.found == 0) {
            EXPECT_EQ(r.exitCode, kExitOk) << r.message;
        } else {
            EXPECT_EQ(r.exitCode, kExitFailed);
            EXPECT_NE(r.message.find(c.found), std::string::npos) << r.message;
        }
    }
}

// One hit shows that the third line never ran.
TEST(ScriptRunner, StopsAtTheFirstFailure) {
    RunnerScene s;
    s.button(s.screen, "Play", {0, 0}, {200, 200});
    RunResult r = s.run("tap Play\nexpect active Nobody\ntap Play");
    EXPECT_EQ(r.exitCode, kExitFailed);
    EXPECT_NE(r.message.find("test.txt:2: expect active Nobody:"), std::string::npos) << r.message;
    EXPECT_EQ(s.counter.hits, 1);
}

TEST(ScriptRunner, RunningPastTheTimeLimitFails) {
    RunnerScene s;
    RunResult r = s.run("wait 0.5\nwait 2\nwait 1", 1.0);
    EXPECT_EQ(r.exitCode, kExitFailed);
    EXPECT_NE(r.message.find("test.txt:2: wait 2: ran past --max-seconds 1"), std::string::npos)
        << r.message;
    EXPECT_NEAR(s.world.time(), 1.0, 1e-9);
}

// The writer gets the names as the script has them, folder included and in script order.
TEST(ScriptRunner, ShotsGoToTheWriterOrAreSkippedWithANote) {
    RunnerScene with;
    EXPECT_EQ(with.run("shot a.png\nshot sub/b.png", 60, true).exitCode, kExitOk);
    EXPECT_EQ(with.shots, (std::vector<std::string>{"a.png", "sub/b.png"}));

    RunnerScene without;
    EXPECT_EQ(without.run("shot a.png").exitCode, kExitOk);
    EXPECT_NE(without.notes.str().find("test.txt:1: shot a.png skipped"), std::string::npos);
}

TEST(ScriptRunner, TraceLinesCarryTheSimulatedTime) {
    RunnerScene s;
    std::ostringstream printed;
    // A separate recorder that prints to a stream; the one inside the scene is not involved. One
    // frame is 1/60 = 0.01667 s, printed with three decimals as 0.017.
    TraceRecorder trace(&printed);
    trace.setClock([&] { return s.world.time(); });
    s.world.step(1.0 / 60);
    trace.event("screen", "MAINMENU");
    trace.event("log", "info ready");
    EXPECT_EQ(printed.str(), "0.017 screen MAINMENU\n0.017 log info ready\n");
}

// `tap X x999999999 every 0` runs for a million simulated seconds: what is kept stays bounded,
// while what a script expects is counted over the whole run.
TEST(TraceRecorderBound, KeepsTheLatestLinesAndCountsWatchedTextsOverTheWholeRun) {
    TraceRecorder trace;
    trace.event("screen", "MAINMENU");
    trace.watch("sound locked");
    trace.watch("screen");
    // Three times what is kept, plus the screen line before them, so that line is certain to be
    // dropped. The counts below can then be right only if watched texts are tallied apart from the
    // kept lines.
    const std::size_t taps = 3 * TraceRecorder::kKeptLines;
    for (std::size_t i = 0; i < taps; ++i)
        trace.event("sound", "locked");
    EXPECT_EQ(trace.lines().size(), TraceRecorder::kKeptLines);
    EXPECT_EQ(trace.count("sound locked"), taps);
    EXPECT_EQ(trace.count("screen"), 1u) << "a line already seen when watching began counts";
    EXPECT_EQ(trace.last("screen"), "MAINMENU") << "long after the line itself was dropped";
    EXPECT_EQ(trace.count("sound"), TraceRecorder::kKeptLines) << "unwatched: what is kept";
}

} // namespace
} // namespace host
