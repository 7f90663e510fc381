// Ease curves for tweens: the standard easing equations on t in [0, 1], starting at 0 and ending
// at 1 (the back, elastic and spring curves overshoot on the way). Punch is the exception: a jolt
// that starts and ends at 0 with its peak near t = 0.06; punch tweens use it as an offset.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

enum class EaseType {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Spring,
    Punch,
};

inline constexpr int kEaseTypeCount = static_cast<int>(EaseType::Punch) + 1;

// The curve's value at t; t is clamped to [0, 1].
float ease(EaseType type, float t);

// "easeInOutQuad", "inOutQuad", "EASEINOUTQUAD", "linear", "spring", "punch" …; nothing when the
// name is unknown.
std::optional<EaseType> parseEase(std::string_view name);
// The canonical name, "easeInOutQuad" or "linear".
std::string_view easeName(EaseType type);

} // namespace eng
