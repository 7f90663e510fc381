// Reading a tween's named-parameter table: keys in any case, values by kind, defaults, and a
// clear problem for everything it cannot use.
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_args.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Checks the way from a TweenArgs table, filled by chained set calls, to the TweenSettings that
// readTweenSettings returns. Anything unusable is described in a list of problems and does not
// stop the reading. After the table itself, a full table and an empty one, a parameterized test
// takes one faulty table per case and expects exactly one problem, with the ease and loop left at
// their defaults.
TEST(TweenArgs, KeysCompareInAnyCaseAndTheLastSetWins) {
    TweenArgs a = TweenArgs().set("Time", 0.5f).set("easeType", "easeInBounce");
    ASSERT_NE(a.find("time"), nullptr);
    EXPECT_EQ(*a.find("TIME")->as<float>(), 0.5f);
    EXPECT_EQ(*a.find("easetype")->as<std::string>(), "easeInBounce");
    // The key in another case replaces the entry instead of adding one, so the count stays at 2,
    // and the int 2 can be read back as a float.
    a.set("TIME", 2);
    EXPECT_EQ(*a.find("time")->as<float>(), 2.0f);
    EXPECT_EQ(a.entries().size(), 2u);
    EXPECT_EQ(a.find("delay"), nullptr);
}

TEST(TweenArgs, MixedCaseTableFillsEverySetting) {
    ObjectId target{3, 7};
    std::vector<std::string> problems;
    // Both spellings of a choice are accepted: the ease comes as a name, the loop as an enum
    // value. Numbers may be double, float or int.
    TweenSettings s = readTweenSettings(TweenKind::Scale,
                                        TweenArgs()
                                            .set("Scale", Vec3{2, 3, 1})
                                            .set("TIME", 0.5)
                                            .set("Delay", 0.25f)
                                            .set("EaseType", "inOutSine")
                                            .set("loopType", LoopType::PingPong)
                                            .set("onComplete", "ding")
                                            .set("OnCompleteTarget", target)
                                            .set("onCompleteParams", 7),
                                        problems);
    // The streamed message is evaluated only when the check fails, and then the list has an entry
    // for front() to return.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_TRUE(s.target.has_value());
    EXPECT_EQ(*s.target, (Vec3{2, 3, 1}));
    EXPECT_EQ(s.time, 0.5f);
    EXPECT_EQ(s.delay, 0.25f);
    EXPECT_EQ(s.ease, EaseType::InOutSine);
    EXPECT_EQ(s.loop, LoopType::PingPong);
    EXPECT_EQ(s.onComplete, "ding");
    EXPECT_EQ(s.onCompleteTarget, target);
    ASSERT_TRUE(s.onCompleteParams.has_value());
    EXPECT_EQ(*s.onCompleteParams->as<float>(), 7.0f);
}

TEST(TweenArgs, AnEmptyTableIsAOneSecondTimer) {
    std::vector<std::string> problems;
    // A missing target leaves the optional empty and is not a problem; such a tween only waits out
    // its time.
    TweenSettings s = readTweenSettings(TweenKind::Rotate, TweenArgs(), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(s.target.has_value());
    EXPECT_EQ(s.time, 1.0f);
    EXPECT_EQ(s.delay, 0.0f);
    EXPECT_EQ(s.ease, EaseType::OutExpo);
    EXPECT_EQ(s.loop, LoopType::None);
    EXPECT_TRUE(s.onComplete.empty());
}

// One faulty table and a fragment its problem text must contain. The time stays at the default of
// 1 even when given as text; a negative time becomes 0.
struct BadTable {
    const char* label;
    TweenKind kind;
    TweenArgs args;
    const char* problem;
    float time = 1; // what the time becomes
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter.
void PrintTo(const BadTable& c, std::ostream* os) {
    *os << c.label;
}

class TweenArgsProblemTest : public ::testing::TestWithParam<BadTable> {};

TEST_P(TweenArgsProblemTest, IsReportedAndTheDefaultKept) {
    const BadTable& c = GetParam();
    std::vector<std::string> problems;
    TweenSettings s = readTweenSettings(c.kind, c.args, problems);
    // An ASSERT, because the next line reads problems[0].
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    TweenSettings defaults;
    EXPECT_EQ(s.time, c.time);
    EXPECT_EQ(s.ease, defaults.ease);
    EXPECT_EQ(s.loop, defaults.loop);
}

// A target key is known only to its own kind, so "scale" fails for Rotate. In the last row each
// setting is valid alone, but a loop of 0 seconds has no length to repeat, so the loop falls back
// to None.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenArgsProblemTest,
    ::testing::Values(
        BadTable{"UnknownKey", TweenKind::Scale, TweenArgs().set("tme", 2), "unknown key \"tme\""},
        BadTable{"TargetKeyOfAnotherKind", TweenKind::Rotate,
                 TweenArgs().set("scale", Vec3{1, 1, 1}), "unknown key \"scale\""},
        BadTable{"TimeAsText", TweenKind::Scale, TweenArgs().set("time", "fast"),
                 "\"time\" should be a number of seconds, not a text"},
        BadTable{"NegativeTime", TweenKind::Scale, TweenArgs().set("time", -1),
                 "\"time\" is negative", 0},
        BadTable{"UnknownEase", TweenKind::Shake, TweenArgs().set("easeType", "bouncy"),
                 "unknown ease \"bouncy\""},
        BadTable{"UnknownLoop", TweenKind::Punch, TweenArgs().set("loopType", "forever"),
                 "unknown loop mode \"forever\""},
        BadTable{"EaseAsNumber", TweenKind::Scale, TweenArgs().set("easetype", 3),
                 "\"easetype\" should be a name, not a number"},
        BadTable{"TargetAsNumber", TweenKind::Scale, TweenArgs().set("scale", 2),
                 "\"scale\" should be a vector, not a number"},
        BadTable{"LoopWithNoTime", TweenKind::Scale,
                 TweenArgs().set("time", 0).set("looptype", "loop"), "runs once", 0}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
