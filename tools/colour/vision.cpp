/*
 * Turns sRGB channels into linear light and back, simulates a vision with a 3 x 3 matrix, and
 * measures colour difference in CIELAB. Callers go through toLinear first, since simulate and
 * toLab both take linear values; toSrgb is for showing a result.
 */
#include "vision.hpp"

#include <algorithm>
#include <cmath>

namespace colour {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado et al. 2009, table of severity 1.0.
constexpr Matrix kProtanopia = {{{0.152286f, 1.052583f, -0.204868f},
                                 {0.114503f, 0.786281f, 0.099216f},
                                 {-0.003882f, -0.048116f, 1.051998f}}};
// The rows of each of these matrices add up to 1 within rounding, so greys come through unchanged.
constexpr Matrix kDeuteranopia = {{{0.367322f, 0.860646f, -0.227968f},
                                   {0.280085f, 0.672501f, 0.047413f},
                                   {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia = {{{1.255528f, -0.076749f, -0.178779f},
                                 {-0.078411f, 0.930809f, 0.147602f},
                                 {0.004733f, 0.691367f, 0.303900f}}};

Rgb apply(const Matrix& m, Rgb c) {
    auto row = [&](int i) {
        const auto& r = m[static_cast<std::size_t>(i)];
        // The clamp matters for saturated colours: pure green under protanopia gives red 1.052583,
        // cut to 1, and pure blue gives -0.204868, raised to 0.
        return std::clamp(r[0] * c.r + r[1] * c.g + r[2] * c.b, 0.0f, 1.0f);
    };
    return {row(0), row(1), row(2)};
}

// The straight piece near zero meets the cube root at 6/29. For t = 0 it gives 4/29, which makes
// the lightness of black 116 * 4/29 - 16 = 0.
float labCurve(float t) {
    constexpr float kDelta = 6.0f / 29;
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0f / 29;
}

} // namespace

std::string_view visionName(Vision v) {
    switch (v) {
    case Vision::Typical:
        return "typical";
    case Vision::Protanopia:
        return "protanopia";
    case Vision::Deuteranopia:
        return "deuteranopia";
    case Vision::Tritanopia:
        return "tritanopia";
    }
    // Reached only by a value outside the enum; having no default case lets the compiler warn
    // about a vision left out.
    return "?";
}

float toLinear(float s) {
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}

float toSrgb(float l) {
    l = std::clamp(l, 0.0f, 1.0f);
    return l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f;
}

Rgb simulate(Rgb c, Vision vision) {
    switch (vision) {
    case Vision::Typical:
        return c;
    case Vision::Protanopia:
        return apply(kProtanopia, c);
    case Vision::Deuteranopia:
        return apply(kDeuteranopia, c);
    case Vision::Tritanopia:
        return apply(kTritanopia, c);
    }
    return c;
}

Lab toLab(Rgb c) {
    // sRGB primaries, D65 white
    const float x = 0.4124f * c.r + 0.3576f * c.g + 0.1805f * c.b;
    const float y = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    const float z = 0.0193f * c.r + 0.1192f * c.g + 0.9505f * c.b;
    // Dividing by the white point brings white to about 1 on all three axes, so it gets l = 100
    // and greys get a and b near 0.
    const float fx = labCurve(x / 0.95047f), fy = labCurve(y), fz = labCurve(z / 1.08883f);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

float deltaE(Lab a, Lab b) {
    const float dl = a.l - b.l, da = a.a - b.a, db = a.b - b.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

} // namespace colour
