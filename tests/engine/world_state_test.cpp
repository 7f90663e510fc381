// State held once per world: worlds asked in turn each get their own, made once, and a world made
// where an old one was gets fresh state.
#include "engine/core/world_state.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace eng {
namespace {

struct StateCounter {
    explicit StateCounter(World&) { ++made; }
    int value = 0;
    static inline int made = 0;
};

TEST(WorldState, EachWorldKeepsItsOwnWhicheverWasAskedLast) {
    Services services;
    StateCounter::made = 0;
    // Worlds built alike: their holders sit in the same slots.
    World a(services), b(services);
    worldStateRef<StateCounter>(a).value = 1;
    worldStateRef<StateCounter>(b).value = 2;
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(worldStateRef<StateCounter>(a).value, 1);
        EXPECT_EQ(worldState<StateCounter>(b)->value, 2);
        EXPECT_EQ(worldState<StateCounter>(a)->value, 1);
        EXPECT_EQ(worldStateRef<StateCounter>(b).value, 2);
    }
    EXPECT_EQ(StateCounter::made, 2);
    EXPECT_EQ(worldState<StateCounter>(a).get(), &worldStateRef<StateCounter>(a));

    std::optional<World> gone(std::in_place, services);
    worldStateRef<StateCounter>(*gone).value = 3;
    gone.reset();
    gone.emplace(services); // likely where the last one was
    EXPECT_EQ(worldStateRef<StateCounter>(*gone).value, 0);
    EXPECT_EQ(StateCounter::made, 4);
    EXPECT_EQ(worldStateRef<StateCounter>(a).value, 1);
}

} // namespace
} // namespace eng
