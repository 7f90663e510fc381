// Ease curves and the names of curves and loop modes.
#include "engine/tween/ease.hpp"
#include "engine/tween/loop_type.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace eng;

namespace {

// Pins down the curve function ease and the name parsers parseEase and parseLoop. Single points of
// the curves are compared with worked values, then loops over the enum check what the curves
// share: their ends, the hold outside the range and the middle of the in-out ones. Those loops
// cast an index below kEaseTypeCount to EaseType, so the enum values must run from 0 without gaps.
struct CurvePoint {
    EaseType type;
    float t;
    float expected;
};

void PrintTo(const CurvePoint& c, std::ostream* os) {
    *os << easeName(c.type) << " at " << c.t;
}

class EaseCurveTest : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(EaseCurveTest, MatchesTheStandardEquation) {
    const CurvePoint& c = GetParam();
    // Compared with a tolerance because the expected values are rounded decimals and float powers
    // and sines are not exact.
    EXPECT_NEAR(ease(c.type, c.t), c.expected, 1e-5f) << easeName(c.type) << " at " << c.t;
}

// InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and OutBounce at 0.25 is 7.5625 * 0.0625 =
// 0.47265625. In and out forms mirror each other: InBounce at 0.5 is 1 - 0.765625 = 0.234375.
// Back, elastic and spring curves may leave the range 0 to 1 on the way.
INSTANTIATE_TEST_SUITE_P(
    Tween, EaseCurveTest,
    ::testing::Values(
        CurvePoint{EaseType::Linear, 0.5f, 0.5f}, CurvePoint{EaseType::InQuad, 0.5f, 0.25f},
        CurvePoint{EaseType::OutQuad, 0.5f, 0.75f}, CurvePoint{EaseType::InOutQuad, 0.25f, 0.125f},
        CurvePoint{EaseType::InOutQuad, 0.75f, 0.875f}, CurvePoint{EaseType::InCubic, 0.5f, 0.125f},
        CurvePoint{EaseType::OutQuint, 0.5f, 0.96875f},
        CurvePoint{EaseType::InQuart, 0.5f, 0.0625f},
        CurvePoint{EaseType::InSine, 0.5f, 0.29289322f},
        CurvePoint{EaseType::OutSine, 0.5f, 0.70710678f},
        CurvePoint{EaseType::InExpo, 0.5f, 0.03125f}, CurvePoint{EaseType::OutExpo, 0.5f, 0.96875f},
        CurvePoint{EaseType::InCirc, 0.5f, 0.13397460f},
        CurvePoint{EaseType::InBack, 0.5f, -0.0876975f},
        CurvePoint{EaseType::OutBack, 0.5f, 1.0876975f},
        CurvePoint{EaseType::InOutBack, 0.5f, 0.5f},
        CurvePoint{EaseType::OutBounce, 0.25f, 0.47265625f},
        CurvePoint{EaseType::OutBounce, 0.5f, 0.765625f},
        CurvePoint{EaseType::InBounce, 0.5f, 0.234375f},
        CurvePoint{EaseType::OutElastic, 0.5f, 1.015625f},
        CurvePoint{EaseType::InElastic, 0.5f, -0.015625f},
        CurvePoint{EaseType::Spring, 0.5f, 1.0510158f}, CurvePoint{EaseType::Punch, 0.0f, 0.0f},
        CurvePoint{EaseType::Punch, 0.1f, 0.43301270f},
        CurvePoint{EaseType::Punch, 0.25f, -0.15309311f}, CurvePoint{EaseType::Punch, 1.0f, 0.0f}));

TEST(TweenEase, EveryCurveButPunchRunsFromZeroToOneAndHoldsOutsideTheRange) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        auto type = static_cast<EaseType>(i);
        // Punch swings around 0 and ends there, so it has no run from 0 to 1 to check.
        if (type == EaseType::Punch) continue;
        SCOPED_TRACE(std::string(easeName(type)));
        EXPECT_EQ(ease(type, 0.0f), 0.0f);
        // An exact comparison: the bare formula of OutExpo, 1 - 2^(-10t), gives only 1 - 1/1024 at
        // the end, so the end value has to be set outright.
        EXPECT_EQ(ease(type, 1.0f), 1.0f);
        EXPECT_EQ(ease(type, -0.5f), 0.0f);
        EXPECT_EQ(ease(type, 1.5f), 1.0f);
    }
}

// The two halves of an in-out curve must meet at the middle, at one half.
TEST(TweenEase, InOutHalvesMeetInTheMiddle) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        auto type = static_cast<EaseType>(i);
        // Picks the curves by their canonical name, case included, so a new in-out curve is
        // covered once its name contains InOut.
        if (std::string(easeName(type)).find("InOut") == std::string::npos) continue;
        SCOPED_TRACE(std::string(easeName(type)));
        EXPECT_NEAR(ease(type, 0.5f), 0.5f, 1e-5f);
        // Samples just before and just after the middle. The wide tolerance leaves room for a
        // curve that is very steep there, while a real gap between the halves still shows.
        EXPECT_NEAR(ease(type, 0.5f - 1e-6f), ease(type, 0.5f + 1e-6f), 1e-2f);
    }
}

struct NameCase {
    const char* text;
    std::optional<EaseType> expected;
};

class EaseNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(EaseNameTest, Parses) {
    EXPECT_EQ(parseEase(GetParam().text), GetParam().expected);
}

// The ease prefix, case and dashes do not matter, but the rest must match as a whole: a bare
// "ease" and a name with one letter too many give nullopt.
INSTANTIATE_TEST_SUITE_P(
    Tween, EaseNameTest,
    ::testing::Values(
        NameCase{"easeInOutQuad", EaseType::InOutQuad}, NameCase{"inOutQuad", EaseType::InOutQuad},
        NameCase{"EASEINBOUNCE", EaseType::InBounce}, NameCase{"easeoutexpo", EaseType::OutExpo},
        NameCase{"ease-in-out-sine", EaseType::InOutSine}, NameCase{"linear", EaseType::Linear},
        NameCase{"easeLinear", EaseType::Linear}, NameCase{"spring", EaseType::Spring},
        NameCase{"Punch", EaseType::Punch}, NameCase{"", std::nullopt},
        NameCase{"ease", std::nullopt}, NameCase{"bouncy", std::nullopt},
        NameCase{"easeInOutQuadx", std::nullopt}));

TEST(TweenEase, EveryCanonicalNameParsesBackToItsCurve) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        auto type = static_cast<EaseType>(i);
        // Fails, naming the curve, when easeName and parseEase no longer agree on it.
        EXPECT_EQ(parseEase(easeName(type)), type) << easeName(type);
    }
}

TEST(TweenLoop, NamesParseInAnyCase) {
    EXPECT_EQ(parseLoop("none"), LoopType::None);
    EXPECT_EQ(parseLoop("Loop"), LoopType::Loop);
    EXPECT_EQ(parseLoop("pingPong"), LoopType::PingPong);
    EXPECT_EQ(parseLoop("PINGPONG"), LoopType::PingPong);
    EXPECT_EQ(parseLoop("ping-pong"), LoopType::PingPong);
    EXPECT_EQ(parseLoop("forever"), std::nullopt);
}

} // namespace
