/*
 * Checks JSON values against the kind of field they are meant for and writes the plain ones into
 * memory. The functions that return a string return an empty one when all is well and otherwise
 * the text of the problem; the readers of vectors and colours return nothing instead.
 * writePlainField picks the form by the field's kind and leaves the field untouched when it
 * refuses a value. It does not apply the limits of numberRangeProblem, fieldRangeProblem and
 * textLengthProblem, so a caller that wants them asks separately.
 */
#include "engine/content/field_values.hpp"

#include "engine/content/json_text.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace eng {

// These five are exactly the kinds that writePlainField turns away. A new kind counts as plain
// here until it is added to the list.
bool isReferenceKind(FieldKind kind) {
    switch (kind) {
    case FieldKind::Object:
    case FieldKind::ObjectList:
    case FieldKind::Component:
    case FieldKind::ComponentList:
    case FieldKind::Calls:
        return true;
    default:
        return false;
    }
}

// A phrase without capital or full stop, because got() and the enum case of writePlainField set it
// in the middle of a message.
std::string expectedForm(const FieldInfo& field) {
    switch (field.kind) {
    case FieldKind::Bool:
        return "true or false";
    case FieldKind::Int:
        return "a whole number";
    case FieldKind::Float:
        return "a number";
    case FieldKind::String:
        return "a string";
    case FieldKind::Vec2:
        return "[x, y]";
    case FieldKind::Vec3:
        return "[x, y] or [x, y, z]";
    case FieldKind::Color:
        return "a colour \"#rrggbb\" or \"#rrggbbaa\"";
    case FieldKind::Enum: {
        // Names follow the order of enumValues: "left" and "right" give "one of left, right".
        std::string names;
        for (const auto& [name, value] : field.enumValues)
            names += (names.empty() ? "" : ", ") + name;
        return "one of " + names;
    }
    case FieldKind::Object:
        return "a path to an object, or null";
    case FieldKind::ObjectList:
        return "a list of paths, or a pattern";
    case FieldKind::Component:
        return "a path to an object with a " + field.refType + ", or null";
    case FieldKind::ComponentList:
        return "a list of paths to objects with a " + field.refType + ", or a pattern";
    case FieldKind::Calls:
        return "a list of calls";
    case FieldKind::Clip:
        return "the name of a sound clip";
    case FieldKind::Picture:
        return "the name of a picture";
    case FieldKind::Message:
        return "the key of a message";
    }
    return "a value";
}

namespace {

// The limit itself is allowed. A NaN fails the comparison and so counts as out of range.
bool saneNumber(const nlohmann::json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= kMaxAuthoredNumber;
}

std::string numberText(double v) {
    char text[32];
    // Nine significant digits are enough to tell any two 32-bit floats apart, and the longest
    // result fits the buffer easily.
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

} // namespace

std::string numberRangeProblem(const nlohmann::json& value) {
    if (value.is_number()) {
        if (saneNumber(value)) return {};
        return "the number " + shortJson(value) +
               " is out of range (authored numbers lie between " + numberText(-kMaxAuthoredNumber) +
               " and " + numberText(kMaxAuthoredNumber) + ")";
    }
    // Reports the first bad number among the direct elements, by calling itself with that element
    // alone; other elements are passed over.
    if (value.is_array())
        for (const auto& v : value)
            if (v.is_number() && !saneNumber(v)) return numberRangeProblem(v);
    return {};
}

std::string fieldRangeProblem(const FieldInfo& field, const nlohmann::json& value) {
    if (!value.is_number() || (field.kind != FieldKind::Int && field.kind != FieldKind::Float))
        return {};
    // Checked as the field will hold it: 1e-320 is above 0 as a double and 0 as a float.
    const double written = value.get<double>();
    // Converting a double beyond the float range is undefined, so such a number is compared as
    // written.
    const bool heldAsFloat =
        field.kind == FieldKind::Float && std::fabs(written) <= std::numeric_limits<float>::max();
    const double v = heldAsFloat ? static_cast<double>(static_cast<float>(written)) : written;
    // Filled only when rounding changed the number. A written 0.1 is held as 0.100000001, and the
    // message then shows that too, which explains a refusal right at a limit.
    const std::string held =
        v == written ? "" : " (as the 32-bit number the field holds, " + numberText(v) + ")";
    // Written as a negated comparison so that a NaN is refused as well.
    if (field.aboveLowest ? !(v > field.lowest) : !(v >= field.lowest))
        return "the number " + shortJson(value) + held + " is too small; it must be " +
               (field.aboveLowest ? "above " : "at least ") + numberText(field.lowest);
    if (!(v <= field.highest))
        return "the number " + shortJson(value) + held + " is too large; it must be at most " +
               numberText(field.highest);
    return {};
}

// Counts bytes and not characters: an "é" takes two in UTF-8. A text of exactly kMaxTextBytes
// passes.
std::string textLengthProblem(const nlohmann::json& value) {
    if (!value.is_string() || value.get_ref<const std::string&>().size() <= kMaxTextBytes)
        return {};
    return "the text is " + std::to_string(value.get_ref<const std::string&>().size()) +
           " bytes long; a text may have at most " + std::to_string(kMaxTextBytes);
}

std::optional<Vec2> readVec2(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 2 || !saneNumber(value[0]) || !saneNumber(value[1]))
        return std::nullopt;
    return Vec2{value[0].get<float>(), value[1].get<float>()};
}

// Takes two or three numbers, and z stands in for a missing third: [1, 2] with z = 5 gives (1, 2,
// 5).
std::optional<Vec3> readVec3(const nlohmann::json& value, float z) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3) return std::nullopt;
    for (const auto& v : value)
        if (!saneNumber(v)) return std::nullopt;
    return Vec3{value[0].get<float>(), value[1].get<float>(),
                value.size() == 3 ? value[2].get<float>() : z};
}

std::optional<Color> readColor(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& s = value.get_ref<const std::string&>();
    // Only these two lengths pass, which also keeps every pair of digits read below inside the
    // string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts opaque and stays so for the short form.
    std::uint8_t channel[4] = {255, 255, 255, 255};
    // Seven characters give three rounds, nine give four. "#ff8000" becomes 255, 128, 0 with alpha
    // 255, where 128 is 8 * 16 + 0.
    for (std::size_t i = 0; 1 + 2 * i < s.size(); ++i) {
        int hi = digit(s[1 + 2 * i]), lo = digit(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

namespace {

std::string got(const FieldInfo& field, const nlohmann::json& value) {
    return "expected " + expectedForm(field) + ", got " + shortJson(value);
}

} // namespace

// The memory at `at` must hold the type that goes with the kind: a 32-bit integer for Int and
// Enum, a std::string for String, Clip, Picture and Message.
std::string writePlainField(const FieldInfo& field, void* at, const nlohmann::json& value) {
    switch (field.kind) {
    case FieldKind::Bool:
        if (!value.is_boolean()) return got(field, value);
        *static_cast<bool*>(at) = value.get<bool>();
        return {};
    case FieldKind::Int: {
        constexpr auto lo = std::numeric_limits<std::int32_t>::min();
        constexpr auto hi = std::numeric_limits<std::int32_t>::max();
        // Unsigned numbers are compared before any signed conversion: 18446744073709551615 read as
        // std::int64_t would turn into -1 and pass. 2147483647 is the largest accepted.
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
                return "the number " + shortJson(value) + " is too large";
            *static_cast<std::int32_t*>(at) = static_cast<std::int32_t>(value.get<std::uint64_t>());
            return {};
        }
        // A number written with a fraction part is refused even when whole, so 3.0 does not pass
        // for 3.
        if (!value.is_number_integer()) return got(field, value);
        std::int64_t n = value.get<std::int64_t>();
        if (n < lo) return "the number " + shortJson(value) + " is too small";
        if (n > hi) return "the number " + shortJson(value) + " is too large";
        *static_cast<std::int32_t*>(at) = static_cast<std::int32_t>(n);
        return {};
    }
    case FieldKind::Float:
        if (!value.is_number()) return got(field, value);
        *static_cast<float*>(at) = value.get<float>();
        return {};
    case FieldKind::String:
    case FieldKind::Clip:
    case FieldKind::Picture:
    case FieldKind::Message:
        // For a clip, picture or message null means none and empties the name; a plain String
        // refuses null.
        if (value.is_null() && field.kind != FieldKind::String) {
            static_cast<std::string*>(at)->clear();
            return {};
        }
        if (!value.is_string()) return got(field, value);
        *static_cast<std::string*>(at) = value.get<std::string>();
        return {};
    case FieldKind::Vec2:
        if (auto v = readVec2(value)) {
            *static_cast<Vec2*>(at) = *v;
            return {};
        }
        return got(field, value);
    case FieldKind::Vec3:
        if (auto v = readVec3(value)) {
            *static_cast<Vec3*>(at) = *v;
            return {};
        }
        return got(field, value);
    case FieldKind::Color:
        if (auto c = readColor(value)) {
            *static_cast<Color*>(at) = *c;
            return {};
        }
        return got(field, value);
    case FieldKind::Enum:
        // Names must match exactly, case included, and the number paired with the name is what
        // gets stored.
        if (value.is_string())
            for (const auto& [name, number] : field.enumValues)
                if (name == value.get_ref<const std::string&>()) {
                    *static_cast<std::int32_t*>(at) = number;
                    return {};
                }
        // A string that matched no name is called unknown; anything else gets the message about
        // the wrong form.
        if (value.is_string())
            return "unknown value " + shortJson(value) + "; " + expectedForm(field);
        return got(field, value);
    default:
        return "is not a plain field";
    }
}

} // namespace eng
