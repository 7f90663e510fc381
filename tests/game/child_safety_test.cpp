// The child-safety settings of game.json and the parental gate in front of the link opener,
// on the real content: links wait for a grown-up's answer, a wrong answer or the close control
// only closes the gate, three wrong answers lock it for a minute, and with the gate switched off
// links open at one tap.
#include "engine/ads/ad_clients.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/screen_mapping.hpp"
#include "game/register_components.hpp"
#include "game/shell/child_safety.hpp"
#include "game/shell/parental_gate.hpp"
#include "game/shell/sound_manager.hpp"
#include "tests/engine/ads_test_world.hpp"
#include "tests/support/png_bytes.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace eng;
using namespace game;

namespace {

struct Loaded {
    std::vector<std::string> problems;
    ChildSafety settings;
    ads::AdTapPolicy policy;
};

Loaded loadManifest(const std::string& childSafetyJson) {
    MemorySource source;
    source.files["game.json"] =
        "{\"boot\": \"scenes/boot.json\"" +
        (childSafetyJson.empty() ? "" : ", \"childSafety\": " + childSafetyJson) + "}";
    source.files["scenes/boot.json"] = R"({"name": "Boot"})";
    source.files["pictures/atlas.json"] = R"({"image": "atlas.png", "pictures": {}})";
    source.files["pictures/atlas.png"] = pngHeaderBytes(64, 64);
    source.files["sounds/sounds.json"] = "{}";
    Services services;
    World world(services);
    ComponentRegistry registry;
    registerEngineComponents(registry);
    registerComponents(registry);
    LoadResult result = loadContent(source, world, registry);
    return {result.problems, childSafety(world), ads::adClients(world).stage().tapPolicy()};
}

TEST(ChildSafetySettings, DefaultsAreSafeAndEveryKeyIsChecked) {
    struct Case {
        const char* json;    // "" leaves the object out
        const char* problem; // empty: loads
        bool gate;
        double guard;
        bool clickOut;
    };
    const Case cases[] = {
        {"", "", true, 1.0, false},
        {"{}", "", true, 1.0, false},
        {R"({"parentalGate": false, "adTapGuardSeconds": 0, "adClickOut": true})", "", false, 0,
         true},
        {R"({"adTapGuardSeconds": 2.5})", "", true, 2.5, false},
        {R"({"adTapGuardSeconds": 10})", "", true, 10, false},
        {R"({"parentalGate": "no"})",
         "game.json: childSafety: \"parentalGate\": expected true or false, got \"no\"", true, 1,
         false},
        {R"({"adClickOut": 1})",
         "game.json: childSafety: \"adClickOut\": expected true or false, got 1", true, 1, false},
        {R"({"adTapGuardSeconds": true})",
         "game.json: childSafety: \"adTapGuardSeconds\": expected a number of seconds, got true",
         true, 1, false},
        {R"({"adTapGuardSeconds": -0.5})",
         "game.json: childSafety: \"adTapGuardSeconds\": must be from 0 to 10 seconds, got -0.5",
         true, 1, false},
        {R"({"adTapGuardSeconds": 11})",
         "game.json: childSafety: \"adTapGuardSeconds\": must be from 0 to 10 seconds, got 11",
         true, 1, false},
        {R"({"parentalGates": false})",
         "game.json: childSafety: unknown key \"parentalGates\" (did you mean \"parentalGate\"?)",
         true, 1, false},
        {"[true]", "game.json: childSafety: expected an object", true, 1, false},
    };
    for (const Case& c : cases) {
        Loaded l = loadManifest(c.json);
        if (*c.problem == 0) {
            EXPECT_TRUE(l.problems.empty()) << c.json << ": " << l.problems.front();
            EXPECT_EQ(l.settings.parentalGate, c.gate) << c.json;
            EXPECT_DOUBLE_EQ(l.settings.adTapGuardSeconds, c.guard) << c.json;
            EXPECT_EQ(l.settings.adClickOut, c.clickOut) << c.json;
            // The ad overlay gets them.
            EXPECT_DOUBLE_EQ(l.policy.tapGuardSeconds, c.guard) << c.json;
            EXPECT_EQ(l.policy.clickOut, c.clickOut) << c.json;
            continue;
        }
        ASSERT_FALSE(l.problems.empty()) << c.json;
        EXPECT_EQ(l.problems[0].rfind(c.problem, 0), 0u) << l.problems[0];
        for (const std::string& p : l.problems)
            EXPECT_NE(p.find("game.json"), std::string::npos) << p;
    }
}

// The real game: its content, recorded links and sounds, taps through the real input.
class GateTest : public ::testing::Test {
  protected:
    GateTest() {
        services.audio = &audio;
        services.prefs = &prefs;
        services.urls = &urls;
        services.trace = &trace;
        registerEngineComponents(registry);
        registerComponents(registry);
        LoadResult loaded = loadContent(SHOPALONG_CONTENT_DIR, world, registry);
        for (auto& p : loaded.problems)
            ADD_FAILURE() << p;
        world.loadScene(*loaded.boot);
        frame();
    }
    void frame() { world.step(1.0 / 60); }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            frame();
    }
    bool tap(std::string_view path) {
        Object* o = nullptr;
        world.visitActive([&](Object& x) {
            if (!o && !x.removalPending() && x.name == path) o = &x;
        });
        if (!o) return false;
        Vec2 p = test::screenCentreOf(*o);
        world.input().pushPointer({PointerEvent::Kind::Down, p});
        frame();
        world.input().pushPointer({PointerEvent::Kind::Up, p});
        frame();
        return true;
    }
    void openLink() { services.urls->open("https://example.org/page"); }
    // Taps as far apart as a grown-up's: a quick second tap on the spot of the one before
    // would count as a double tap and be dropped.
    void answer(bool right) {
        run(InputSystem::kDoubleTapSeconds);
        ParentalGate* gate = ParentalGate::shown(world);
        ASSERT_TRUE(gate);
        std::vector<int> digits = gate->answer();
        if (!right) digits = {digits.front() == 0 ? 1 : 0};
        for (int d : digits) {
            ASSERT_TRUE(tap("gateKey" + std::to_string(d)));
            run(InputSystem::kDoubleTapSeconds);
        }
    }

    RecordingAudio audio;
    MemoryPreferences prefs;
    test::RecordedUrls urls;
    test::TraceLines trace;
    Services services;
    World world{services};
    ComponentRegistry registry;
};

TEST_F(GateTest, ALinkWaitsForTheRightAnswerAndOpensOnce) {
    openLink();
    frame();
    ASSERT_TRUE(ParentalGate::shown(world));
    openLink(); // a second request while the gate is up does not stack a second link
    EXPECT_TRUE(urls.opened.empty());
    ParentalGate* gate = ParentalGate::shown(world);
    ASSERT_TRUE(tap("gateKey" + std::to_string(gate->answer()[0])));
    ASSERT_TRUE(tap("gateKey" + std::to_string(gate->answer()[1])));
    EXPECT_TRUE(urls.opened.empty()); // two of three digits are not an answer
    ASSERT_TRUE(tap("gateKey" + std::to_string(gate->answer()[2])));
    EXPECT_EQ(urls.opened, std::vector<std::string>{"https://example.org/page"});
    frame();
    EXPECT_FALSE(ParentalGate::shown(world));
}

TEST_F(GateTest, WrongAnswersCloseItQuietlyAndTheThirdLocksItForAMinute) {
    for (int i = 0; i < ParentalGate::kWrongAnswersToLock; ++i) {
        openLink();
        frame();
        std::size_t voices = audio.voices().size();
        answer(false);
        EXPECT_EQ(audio.voices().size(), voices + 1) << "only the key's click, no sad sound";
        frame();
        EXPECT_FALSE(ParentalGate::shown(world));
    }
    EXPECT_TRUE(ParentalGate::locked(world));
    openLink();
    frame();
    ParentalGate* gate = ParentalGate::shown(world);
    ASSERT_TRUE(gate);
    EXPECT_FALSE(gate->object().find("Panel/Keypad")->activeSelf());
    EXPECT_TRUE(gate->object().find("Panel/Locked")->activeSelf());
    ASSERT_TRUE(tap("gateClose"));
    run(ParentalGate::kLockSeconds);
    EXPECT_FALSE(ParentalGate::locked(world));
    openLink();
    frame();
    answer(true);
    EXPECT_EQ(urls.opened.size(), 1u);
}

TEST_F(GateTest, EachShowingAsksANewQuestionAndTheBackKeyClosesIt) {
    std::set<std::vector<int>> asked;
    for (int i = 0; i < 6; ++i) {
        openLink();
        frame();
        ParentalGate* gate = ParentalGate::shown(world);
        ASSERT_TRUE(gate);
        std::vector<int> a = gate->answer();
        EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 3u) << "three different digits";
        asked.insert(a);
        world.input().pushKey(InputSystem::kBackKey, true);
        frame();
        world.input().pushKey(InputSystem::kBackKey, false);
        frame();
        EXPECT_FALSE(ParentalGate::shown(world));
    }
    EXPECT_GE(asked.size(), 5u);
    EXPECT_TRUE(urls.opened.empty());
    EXPECT_FALSE(ParentalGate::locked(world)) << "closing is not a wrong answer";
}

// What the gate said aloud since `from`: the clip of each word, in order.
std::vector<std::string> saidSince(const RecordingAudio& audio, std::size_t from) {
    std::vector<std::string> said;
    for (std::size_t i = from; i < audio.voices().size(); ++i)
        if (audio.voices()[i].label.starts_with("gateSay")) said.push_back(audio.voices()[i].clip);
    return said;
}

TEST_F(GateTest, ItSaysItsQuestionWordByWordAgainOnRequestAndEvenWithEffectsOff) {
    SoundManager::instance(world).SetEffectsOn(false);
    std::size_t from = audio.voices().size();
    openLink();
    frame();
    ParentalGate* gate = ParentalGate::shown(world);
    ASSERT_TRUE(gate);
    std::vector<std::string> question = {"say_tap"};
    for (int d : gate->answer())
        question.push_back("say_" + std::to_string(d));
    EXPECT_EQ(saidSince(audio, from), std::vector<std::string>{"say_tap"}) << "one word at a time";
    run(ParentalGate::kWordSeconds * 1.5);
    EXPECT_EQ(saidSince(audio, from).size(), 2u);
    run(ParentalGate::kWordSeconds * 3);
    EXPECT_EQ(saidSince(audio, from), question);

    // The speaker control starts again from "tap", also in the middle of a sentence.
    from = audio.voices().size();
    ASSERT_TRUE(tap("gateSay"));
    run(ParentalGate::kWordSeconds * 1.2);
    ASSERT_TRUE(tap("gateSay"));
    run(ParentalGate::kWordSeconds * 4);
    std::vector<std::string> twice = {"say_tap", question[1]};
    twice.insert(twice.end(), question.begin(), question.end());
    EXPECT_EQ(saidSince(audio, from), twice);

    // A closed gate stops talking.
    from = audio.voices().size();
    ASSERT_TRUE(tap("gateSay"));
    ASSERT_TRUE(tap("gateClose"));
    run(ParentalGate::kWordSeconds * 4);
    EXPECT_EQ(saidSince(audio, from), std::vector<std::string>{"say_tap"});
}

TEST_F(GateTest, ALockedGateSaysNothing) {
    for (int i = 0; i < ParentalGate::kWrongAnswersToLock; ++i) {
        openLink();
        frame();
        answer(false);
        frame();
    }
    ASSERT_TRUE(ParentalGate::locked(world));
    std::size_t from = audio.voices().size();
    openLink();
    frame();
    ASSERT_TRUE(ParentalGate::shown(world));
    EXPECT_FALSE(tap("gateSay")) << "the speaker is hidden while locked";
    run(ParentalGate::kWordSeconds * 4);
    EXPECT_TRUE(saidSince(audio, from).empty());
}

TEST_F(GateTest, TheThirdWrongAnswerSavesTheLocksEnd) {
    for (int i = 0; i < ParentalGate::kWrongAnswersToLock; ++i) {
        openLink();
        frame();
        answer(false);
        frame();
    }
    int saved = prefs.getInt(ParentalGate::kLockedUntilKey);
    int expected = ParentalGate::clockSeconds() + static_cast<int>(ParentalGate::kLockSeconds);
    EXPECT_LE(saved, expected);
    EXPECT_GE(saved, expected - 2);
}

// A new game over saved preferences: the lock's end as the last run left it, seen from now.
TEST(GateLockAfterARestart, LastsWhatWasLeftAndNeverMoreThanAMinute) {
    struct Case {
        const char* what;
        int secondsLeft; // the saved end minus the clock now
        double lockedFor;
    } cases[] = {
        {"half a minute left", 30, 30},
        {"the clock was set back a day", 86400, ParentalGate::kLockSeconds},
        {"the minute is over", -5, 0},
        {"never locked", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPreferences prefs;
        Services services;
        services.prefs = &prefs;
        World world{services};
        ComponentRegistry registry;
        registerEngineComponents(registry);
        registerComponents(registry);
        LoadResult loaded = loadContent(SHOPALONG_CONTENT_DIR, world, registry);
        ASSERT_TRUE(loaded.problems.empty());
        world.loadScene(*loaded.boot);
        world.step(1.0 / 60);
        // Saved just before the gate first looks, so a slow start costs no time off the lock;
        // whole seconds on the clock may still cost one.
        if (c.secondsLeft != 0)
            prefs.setInt(ParentalGate::kLockedUntilKey,
                         ParentalGate::clockSeconds() + c.secondsLeft);
        const double start = world.time();
        EXPECT_EQ(ParentalGate::locked(world), c.lockedFor > 0);
        while (world.time() < start + c.lockedFor - 2)
            world.step(0.25);
        EXPECT_EQ(ParentalGate::locked(world), c.lockedFor > 0) << "still locked shortly before";
        while (world.time() < start + c.lockedFor + 1)
            world.step(0.25);
        EXPECT_FALSE(ParentalGate::locked(world));
    }
}

TEST_F(GateTest, WithTheGateOffALinkOpensAtOnce) {
    ASSERT_EQ(setChildSafety(world, "parentalGate", "false"), "");
    openLink();
    EXPECT_EQ(urls.opened.size(), 1u);
    frame();
    EXPECT_FALSE(ParentalGate::shown(world));
    EXPECT_NE(setChildSafety(world, "adTapGuardSeconds", "99"), "");
    EXPECT_NE(setChildSafety(world, "parentalGat", "true"), "");
}

TEST_F(GateTest, TheSoundSwitchesApplyAtOnceAndAreSaved) {
    SoundManager& sound = SoundManager::instance(world);
    AudioSource& music = *world.get(sound.Background.object)->get<AudioSource>();
    const float authored = music.volume;
    ASSERT_GT(authored, 0);
    sound.SetMusicOn(false);
    EXPECT_EQ(music.volume, 0);
    EXPECT_EQ(prefs.getInt(SoundManager::kMusicOffKey), 1);
    sound.SetMusicOn(true);
    EXPECT_EQ(music.volume, authored);

    sound.SetEffectsOn(false);
    std::size_t voices = audio.voices().size();
    sound.PlayClickSound();
    EXPECT_EQ(audio.voices().size(), voices);
    EXPECT_EQ(prefs.getInt(SoundManager::kSoundsOffKey), 1);
    sound.SetEffectsOn(true);
    sound.PlayClickSound();
    EXPECT_EQ(audio.voices().size(), voices + 1);
}

} // namespace
