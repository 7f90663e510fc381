// A world stepped at 60 frames a second, with a log that keeps its lines, for tests.
#pragma once

#include "engine/core/world.hpp"
#include "tests/support/log_lines.hpp"

#include <gtest/gtest.h>

namespace eng::test {

constexpr double kFrame = 1.0 / 60.0;

class SteppedWorld : public ::testing::Test {
  protected:
    SteppedWorld() { services.log = &log; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(kFrame);
    }

    LogLines log;
    Services services;
    World world{services};
};

} // namespace eng::test
