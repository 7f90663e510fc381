// How a colour looks to a person with each kind of full colour blindness, and how far apart two
// colours look: Machado, Oliveira and Fernandes (2009) simulation matrices at severity 1,
// applied in linear RGB, and CIELAB (D65) with the 1976 colour difference.
#pragma once

#include <array>
#include <string_view>

namespace colour {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

struct Lab {
    float l = 0, a = 0, b = 0;
};

enum class Vision { Typical, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions = {Vision::Typical, Vision::Protanopia,
                                                   Vision::Deuteranopia, Vision::Tritanopia};
std::string_view visionName(Vision v);

// One sRGB channel (0 … 1) to linear light and back.
float toLinear(float srgb);
float toSrgb(float linear);

// A linear RGB colour as seen with `vision`, clamped to the displayable range.
Rgb simulate(Rgb linear, Vision vision);

Lab toLab(Rgb linear);
float deltaE(Lab a, Lab b);

} // namespace colour
