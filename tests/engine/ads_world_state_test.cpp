// State held once per world: worlds asked in turn each get their own, made once, and a world made
// where an old one was gets fresh state.
#include "engine/ads/world_state.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace eng::ads {
namespace {

struct Counter {
    explicit Counter(World&) { ++made; }
    int value = 0;
    static inline int made = 0;
};

TEST(WorldState, EachWorldKeepsItsOwnWhicheverWasAskedLast) {
    Services services;
    Counter::made = 0;
    // Worlds built alike: their holders sit in the same slots.
    World a(services), b(services);
    worldStateRef<Counter>(a).value = 1;
    worldStateRef<Counter>(b).value = 2;
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(worldStateRef<Counter>(a).value, 1);
        EXPECT_EQ(worldState<Counter>(b)->value, 2);
        EXPECT_EQ(worldState<Counter>(a)->value, 1);
        EXPECT_EQ(worldStateRef<Counter>(b).value, 2);
    }
    EXPECT_EQ(Counter::made, 2);
    EXPECT_EQ(worldState<Counter>(a).get(), &worldStateRef<Counter>(a));

    std::optional<World> gone(std::in_place, services);
    worldStateRef<Counter>(*gone).value = 3;
    gone.reset();
    gone.emplace(services); // likely where the last one was
    EXPECT_EQ(worldStateRef<Counter>(*gone).value, 0);
    EXPECT_EQ(Counter::made, 4);
    EXPECT_EQ(worldStateRef<Counter>(a).value, 1);
}

} // namespace
} // namespace eng::ads
