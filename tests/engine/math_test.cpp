// Move-towards and the random range: the two platform helpers whose exact edges the game
// relies on (a walk step lands on its end marker; a shopping list of 2 to 9).
#include "engine/core/math.hpp"
#include "engine/platform/services.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace eng;

namespace {

TEST(MoveTowards, StepsByAtMostTheDistanceAndLandsExactlyOnTheTarget) {
    struct Case {
        Vec3 from, to;
        float maxDistance;
        Vec3 expected;
    };
    const Case cases[] = {
        {{5, 0, 0}, {0, 0, 0}, 2, {3, 0, 0}},
        {{1, 0, 0}, {0, 0, 0}, 2, {0, 0, 0}}, // closer than a step: exactly there
        {{0, 0, 0}, {0, 0, 0}, 2, {0, 0, 0}}, // already there
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}}, // exactly one step away
        {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
        {{0, 0, 0}, {0, 0, 2}, 1, {0, 0, 1}},   // all three coordinates
        {{0, 0, 0}, {4, 0, 0}, -1, {-1, 0, 0}}, // a negative step moves away
    };
    for (const Case& c : cases) {
        Vec3 got = moveTowards(c.from, c.to, c.maxDistance);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
        EXPECT_FLOAT_EQ(got.z, c.expected.z);
    }
}

TEST(MoveTowards, ThreeStepsOfTwoCoverFiveUnitsAndStopOnTheMarker) {
    Vec3 strip{5, 0, 0};
    const float expected[] = {3, 1, 0, 0};
    for (float x : expected) {
        strip = moveTowards(strip, {0, 0, 0}, 2);
        EXPECT_EQ(strip.x, x);
    }
}

TEST(RandomRange, DrawsEveryValueOfTheHalfOpenRangeAndNoOther) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(random.range(2, 10));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(random.range(4, 4), 4); // an empty range gives its lower bound
}

TEST(RandomRange, TheSameSeedGivesTheSameDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

} // namespace
