/*
 * Turns a tween's progress into an eased value and matches curves with their names. ease() settles
 * the end points, Punch, Linear and Spring itself; it splits the position of the rest into a
 * family and a form, and shaped() derives the form from the family's "in" curve. The name tables
 * are filled by the same arithmetic, so the orders of EaseType, kFamilies and Form must change
 * together.
 */
#include "engine/tween/ease.hpp"

#include "engine/tween/name_key.hpp"

#include <array>
#include <cmath>
#include <string>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Each family is written once as its "in" curve; "out" mirrors it and "in-out" joins the two
// halves. Back and elastic use a wider parameter for their in-out form, as the classic
// equations do.
float quad(float t) {
    return t * t;
}
float cubic(float t) {
    return t * t * t;
}
float quart(float t) {
    return t * t * t * t;
}
float quint(float t) {
    return t * t * t * t * t;
}
float sine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
// The formula gives 2^-10, about 0.001, at t = 0; the guard makes the curve start at exactly 0.
float expo(float t) {
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float circ(float t) {
    return 1 - std::sqrt(1 - t * t);
}
// At t = 1 the bracket is 1 whatever s is. Below t = s / (s + 1), about 0.63 for kBack, the result
// is negative: the pull back before the move.
float backWith(float t, float s) {
    return t * t * ((s + 1) * t - s);
}
float back(float t) {
    return backWith(t, kBack);
}
float backWide(float t) {
    return backWith(t, kBack * 1.525f);
}
float elasticWith(float t, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A quarter period of shift puts the sine at -1 when t = 1, so the curve meets 1 without a
    // jump.
    float s = period / 4;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / period);
}
float elastic(float t) {
    return elasticWith(t, kElasticPeriod);
}
float elasticWide(float t) {
    return elasticWith(t, kElasticPeriod * 1.5f);
}
// Four parabolas of equal steepness, with n = d * d. The first reaches 1 at t = 1 / d; the others
// dip to 0.75, 0.9375 and 0.984375 and climb back to 1, as at t = 2 / d: n * (0.5 / d)^2 + 0.75 =
// 1.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float bounce(float t) {
    return 1 - bounceOut(1 - t);
}

// Needs t <= 1, which ease() ensures: a negative base under the power 2.2 gives NaN.
float spring(float t) {
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
           (1 + 1.2f * (1 - t));
}
float punch(float t) {
    if (t <= 0 || t >= 1) return 0;
    return std::pow(2.0f, -10 * t) * std::sin(t * 2 * kPi / kElasticPeriod);
}

using Curve = float (*)(float);

struct Family {
    const char* stem; // "Quad"
    Curve in;
    Curve inForInOut;
};

constexpr std::array<Family, 10> kFamilies{{
    {"Quad", quad, quad},
    {"Cubic", cubic, cubic},
    {"Quart", quart, quart},
    {"Quint", quint, quint},
    {"Sine", sine, sine},
    {"Expo", expo, expo},
    {"Circ", circ, circ},
    {"Back", back, backWide},
    {"Elastic", elastic, elasticWide},
    {"Bounce", bounce, bounce},
}};

enum class Form { In, Out, InOut };

// InOut runs the curve at double speed and half height, then its mirror image: quad gives 0.125 at
// t = 0.25 and 0.875 at t = 0.75.
float shaped(Form form, const Family& f, float t) {
    switch (form) {
    case Form::In:
        return f.in(t);
    case Form::Out:
        return 1 - f.in(1 - t);
    case Form::InOut:
        return t < 0.5f ? f.inForInOut(2 * t) / 2 : 1 - f.inForInOut(2 - 2 * t) / 2;
    }
    return t;
}

// The families sit in the enumeration as In, Out, InOut triples after Linear.
constexpr int kFirstFamily = static_cast<int>(EaseType::InQuad);
// Catches a family added to only one of the enumeration and the table; it can't see a wrong order.
static_assert(static_cast<int>(EaseType::Spring) == kFirstFamily + 3 * kFamilies.size());

struct Names {
    std::array<std::string, kEaseTypeCount> canonical;
    std::array<std::string, kEaseTypeCount> folded; // without the "ease" prefix
    Names() {
        canonical[static_cast<int>(EaseType::Linear)] = "linear";
        canonical[static_cast<int>(EaseType::Spring)] = "spring";
        canonical[static_cast<int>(EaseType::Punch)] = "punch";
        const char* forms[] = {"easeIn", "easeOut", "easeInOut"};
        for (std::size_t f = 0; f < kFamilies.size(); ++f)
            for (int form = 0; form < 3; ++form)
                canonical[kFirstFamily + 3 * f + form] =
                    std::string(forms[form]) + kFamilies[f].stem;
        for (int i = 0; i < kEaseTypeCount; ++i) {
            std::string n = foldedName(canonical[i]);
            folded[i] = n.starts_with("ease") ? n.substr(4) : n;
        }
    }
};

const Names& names() {
    static const Names n;
    return n;
}

} // namespace

float ease(EaseType type, float t) {
    // NaN fails both range checks below, so it is replaced first.
    if (std::isnan(t)) t = 0;
    // Must come before the end checks, which would return 1 at the end where a punch is back at 0.
    if (type == EaseType::Punch) return punch(t);
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (type) {
    case EaseType::Linear:
        return t;
    case EaseType::Spring:
        return spring(t);
    default:
        break;
    }
    // OutExpo is 17, so index 16: 16 % 3 = 1 is Out and 16 / 3 = 5 is Expo.
    int index = static_cast<int>(type) - kFirstFamily;
    if (index < 0 || index >= 3 * static_cast<int>(kFamilies.size())) return t;
    return shaped(static_cast<Form>(index % 3), kFamilies[index / 3], t);
}

std::optional<EaseType> parseEase(std::string_view name) {
    std::string n = foldedName(name);
    // The prefix goes after folding, so "Ease-In_Quad" becomes "inquad", the form kept in the
    // folded table.
    if (n.starts_with("ease") && n.size() > 4) n = n.substr(4);
    const Names& all = names();
    for (int i = 0; i < kEaseTypeCount; ++i)
        if (all.folded[i] == n) return static_cast<EaseType>(i);
    return std::nullopt;
}

std::string_view easeName(EaseType type) {
    int i = static_cast<int>(type);
    if (i < 0 || i >= kEaseTypeCount) return "linear";
    return names().canonical[i];
}

} // namespace eng
