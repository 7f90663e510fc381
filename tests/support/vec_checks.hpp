// Comparing positions, scales and orientations in tests.
#pragma once

#include "engine/core/math.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace eng::test {

inline void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

inline float axisOf(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// The angle between two orientations about one axis, in (-180, 180].
inline float turnBetween(float fromDegrees, float toDegrees) {
    float d = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

} // namespace eng::test
