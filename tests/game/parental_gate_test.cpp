// The parental gate on the real content: links wait for a grown-up's right answer; a wrong
// answer or the close control only closes it; three wrong answers in a row lock it for a minute
// with a countdown; the voice never names a digit; the saved lock means at most a minute from
// now whatever the wall clock reads, and never comes back once served.
#include "game/shell/parental_gate.hpp"
#include "game/shell/sound_manager.hpp"
#include "tests/game/gate_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>
#include <vector>

using namespace eng;
using namespace game;
using eng::test::GateGame;
using eng::test::SetClock;

namespace {

class GateTest : public ::testing::Test {
  protected:
    MemoryPreferences prefs;
    SetClock clock;
    GateGame g{prefs, clock};
};

TEST_F(GateTest, ALinkWaitsForTheRightAnswerAndOpensOnce) {
    g.openLink();
    ParentalGate* gate = ParentalGate::shown(g.world);
    ASSERT_TRUE(gate);
    g.openLink(); // a second request while the gate is up does not stack a second link
    EXPECT_TRUE(g.urls.opened.empty());
    std::vector<int> digits = gate->answer();
    ASSERT_TRUE(g.tap("gateKey" + std::to_string(digits[0])));
    g.run(InputSystem::kDoubleTapSeconds);
    ASSERT_TRUE(g.tap("gateKey" + std::to_string(digits[1])));
    EXPECT_EQ(g.text("Progress").substr(0, 3),
              std::to_string(digits[0]) + " " + std::to_string(digits[1]));
    EXPECT_TRUE(g.urls.opened.empty()); // two of three digits are not an answer
    g.run(InputSystem::kDoubleTapSeconds);
    ASSERT_TRUE(g.tap("gateKey" + std::to_string(digits[2])));
    EXPECT_EQ(g.urls.opened, std::vector<std::string>{"https://example.org/page"});
    g.frame();
    EXPECT_FALSE(ParentalGate::shown(g.world));
}

// Each letter is one showing of the gate: R a right answer, W a wrong digit, C the close
// control. Only three wrong answers in a row lock it; a right answer starts the count again,
// closing neither counts nor forgives.
TEST(GateAnswers, OnlyThreeWrongAnswersInARowLock) {
    struct Case {
        const char* answers;
        bool locked;
    } cases[] = {
        {"W", false},     {"WW", false},  {"WWW", true},   {"WWRW", false},  {"WWRWW", false},
        {"WWRWWW", true}, {"RWWW", true}, {"WCWCW", true}, {"CCCCC", false}, {"WRWRWR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        MemoryPreferences prefs;
        SetClock clock;
        GateGame g(prefs, clock);
        std::size_t rights = 0;
        for (const char* a = c.answers; *a; ++a) {
            g.openLink();
            ASSERT_TRUE(ParentalGate::shown(g.world));
            if (*a == 'C') {
                g.run(InputSystem::kDoubleTapSeconds);
                ASSERT_TRUE(g.tap("gateClose"));
            } else {
                g.answer(*a == 'R');
                rights += *a == 'R';
            }
            g.frame();
            EXPECT_FALSE(ParentalGate::shown(g.world)) << "every answer closes the gate";
        }
        EXPECT_EQ(ParentalGate::locked(g.world), c.locked);
        EXPECT_EQ(g.urls.opened.size(), rights);
        EXPECT_EQ(prefs.getInt(ParentalGate::kLockedUntilKey) != 0, c.locked);
    }
}

TEST_F(GateTest, ALockedGateCountsDownAndThenAsksAgain) {
    g.lockWithWrongAnswers();
    ASSERT_TRUE(ParentalGate::locked(g.world));
    g.openLink();
    ParentalGate* gate = ParentalGate::shown(g.world);
    ASSERT_TRUE(gate);
    EXPECT_FALSE(gate->object().find("Panel/Keypad")->activeSelf());
    EXPECT_TRUE(gate->object().find("Panel/Locked")->activeSelf());
    EXPECT_EQ(g.find("gateSay"), nullptr) << "the speaker is hidden while locked";
    EXPECT_EQ(g.text("Question"), "");
    const std::string first = g.text("Progress");
    EXPECT_TRUE(first == "1:00" || first == "0:59") << first;
    g.run(30);
    EXPECT_TRUE(g.text("Progress") == "0:30" || g.text("Progress") == "0:29") << g.text("Progress");
    EXPECT_TRUE(g.tap("gateKey1") == false) << "no keys while locked";
    g.run(31);
    // Still up, the minute over: the question and keypad come back in the same panel.
    ASSERT_EQ(ParentalGate::shown(g.world), gate);
    EXPECT_TRUE(gate->object().find("Panel/Keypad")->activeSelf());
    EXPECT_NE(g.text("Question"), "");
    EXPECT_EQ(g.text("Progress"), "_ _ _");
    g.answer(true);
    EXPECT_EQ(g.urls.opened.size(), 1u);
}

TEST(GateQuestions, EveryDigitComesUpInEveryPlaceOverSeededShowings) {
    std::array<std::set<int>, ParentalGate::kDigits> seen;
    std::set<std::vector<int>> asked;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        MemoryPreferences prefs;
        SetClock clock;
        GateGame g(prefs, clock, seed);
        for (int showing = 0; showing < 8; ++showing) {
            g.openLink();
            ParentalGate* gate = ParentalGate::shown(g.world);
            ASSERT_TRUE(gate);
            std::vector<int> a = gate->answer();
            ASSERT_EQ(a.size(), seen.size());
            EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), a.size()) << "different digits";
            for (std::size_t i = 0; i < a.size(); ++i)
                seen[i].insert(a[i]);
            asked.insert(a);
            g.world.input().pushKey(InputSystem::kBackKey, true);
            g.frame();
            g.world.input().pushKey(InputSystem::kBackKey, false);
            g.frame();
            EXPECT_FALSE(ParentalGate::shown(g.world)) << "the back key closes it";
            EXPECT_FALSE(ParentalGate::locked(g.world)) << "closing is not a wrong answer";
        }
        EXPECT_TRUE(g.urls.opened.empty());
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].size(), 10u) << "place " << i;
    EXPECT_GE(asked.size(), 60u) << "64 showings, nearly all different";
}

// Whatever the question, the gate says the same one line, and neither that line nor the name
// of any sound it plays holds a digit, as a numeral or a word.
TEST(GateVoice, NothingItSaysNamesADigit) {
    const char* digitWords[] = {"zero", "one", "two",   "three", "four",
                                "five", "six", "seven", "eight", "nine"};
    auto namesADigit = [&](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }))
            return true;
        std::string word;
        for (char c : s + " ") {
            if (std::isalpha(static_cast<unsigned char>(c))) {
                word += c;
                continue;
            }
            for (const char* d : digitWords)
                if (word == d) return true;
            word.clear();
        }
        return false;
    };
    std::set<std::string> clips, labels;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        MemoryPreferences prefs;
        SetClock clock;
        GateGame g(prefs, clock, seed);
        SoundManager::instance(g.world).SetEffectsOn(false); // the clicks aside
        for (int showing = 0; showing < 5; ++showing) {
            std::size_t from = g.audio.voices().size();
            g.openLink();
            g.run(0.5);
            ASSERT_TRUE(g.tap("gateSay"));
            g.run(3);
            ASSERT_TRUE(g.tap("gateClose"));
            std::size_t said = 0;
            for (std::size_t i = from; i < g.audio.voices().size(); ++i) {
                clips.insert(g.audio.voices()[i].clip);
                labels.insert(g.audio.voices()[i].label);
                ++said;
            }
            EXPECT_EQ(said, 2u) << "once on opening, once from the speaker";
        }
        const ParentalGate* authored =
            g.world.findTemplate(ParentalGate::kTemplate)->get<ParentalGate>();
        EXPECT_FALSE(authored->saying.empty());
        EXPECT_FALSE(namesADigit(authored->saying)) << authored->saying;
    }
    EXPECT_EQ(clips.size(), 1u) << "the same line whatever the question";
    for (const std::string& s : clips)
        EXPECT_FALSE(namesADigit(s)) << s;
    for (const std::string& s : labels)
        EXPECT_FALSE(namesADigit(s)) << s;
}

TEST_F(GateTest, ALockedGateSaysNothing) {
    g.lockWithWrongAnswers();
    std::size_t from = g.audio.voices().size();
    g.openLink();
    g.run(3);
    for (std::size_t i = from; i < g.audio.voices().size(); ++i)
        EXPECT_NE(g.audio.voices()[i].label, "gateVoice");
}

// The lock across restarts, with the wall clock wherever a device may have it. Each case locks
// the gate (or finds an old lock saved), plays on for a while, and starts the game again with
// the clock moved; the second game must be locked for what is left of the minute at most.
TEST(GateLockAfterARestart, MeansAtMostAMinuteWhateverTheClockSays) {
    constexpr std::int64_t kDay = 86400;
    struct Case {
        const char* what;
        std::int64_t clock; // the wall clock in the first game
        int oldSave;        // a lock end an older build saved (0: lock by three wrong answers)
        double playedFor;   // seconds the first game runs on after the lock
        std::int64_t moved; // how far the clock moves between the games
        double lockedAfter; // the most the second game may stay locked
        double lockedAtLeast;
    } cases[] = {
        {"a restart half a minute on", ParentalGate::k2025 + 400 * kDay, 0, 0, 30, 30, 28},
        {"the clock reads 1970", 0, 0, 0, 30, 30, 28},
        {"the clock reads 1970, the minute served", 0, 0, 61, 61, 0, 0},
        {"an old save of second 60, the clock before 2025", 1000, 60, 0, 10, 60, 58},
        {"an old save of second 60, the clock in 2026", ParentalGate::k2025 + 400 * kDay, 60, 0, 10,
         0, 0},
        {"the clock set back a day", ParentalGate::k2025 + 400 * kDay, 0, 0, -kDay, 60, 58},
        {"the clock set forward a day", ParentalGate::k2025 + 400 * kDay, 0, 0, kDay, 0, 0},
        {"served, then the clock set back an hour", ParentalGate::k2025 + 400 * kDay, 0, 61, -3600,
         0, 0},
        {"served in 1970, then the clock set back", 5000, 0, 61, -4000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPreferences prefs;
        SetClock clock;
        clock.now = c.clock;
        if (c.oldSave) {
            prefs.setInt(ParentalGate::kLockedUntilKey, c.oldSave);
        } else {
            GateGame first(prefs, clock);
            first.lockWithWrongAnswers();
            ASSERT_TRUE(ParentalGate::locked(first.world));
            first.run(c.playedFor);
            if (c.playedFor > ParentalGate::kLockSeconds) {
                EXPECT_EQ(prefs.getInt(ParentalGate::kLockedUntilKey), 0)
                    << "a served lock is forgotten even with no gate up";
            }
        }
        clock.now += c.moved;
        double most = c.lockedAfter, least = c.lockedAtLeast;
        for (int restart = 0; restart < 2; ++restart) {
            GateGame next(prefs, clock);
            const double left = ParentalGate::lockSecondsLeft(next.world);
            EXPECT_LE(left, most + 1e-9) << "restart " << restart;
            EXPECT_GE(left, least) << "restart " << restart;
            next.run(left + 0.5);
            EXPECT_FALSE(ParentalGate::locked(next.world));
            EXPECT_EQ(prefs.getInt(ParentalGate::kLockedUntilKey), 0) << "served and forgotten";
            // Right answers keep it open.
            next.openLink();
            next.answer(true);
            EXPECT_EQ(next.urls.opened.size(), 1u);
            clock.now += static_cast<std::int64_t>(left) + 1;
            most = least = 0;
        }
    }
}

} // namespace
