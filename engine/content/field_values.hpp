// Authored values of plain fields (numbers, flags, text, vectors, colours, enumerations, clip
// and picture names) read by the field's kind, with the form each kind expects in words.
#pragma once

#include "engine/core/fields.hpp"
#include "engine/core/math.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace eng {

// Object, component, list and call fields name other objects; they are resolved later.
bool isReferenceKind(FieldKind kind);

// What a value of the field looks like, for messages: "a whole number", "[x, y]", …
std::string expectedForm(const FieldInfo& field);

// Writes `value` into the plain field at `at` (the field's address). Returns an empty string,
// or what is wrong with the value ("expected a whole number, got 2.5").
std::string writePlainField(const FieldInfo& field, void* at, const nlohmann::json& value);

// Authored numbers (positions, sizes, speeds, scales, times) lie within ±kMaxAuthoredNumber;
// beyond that a number is a mistake, and as a float it would lose all precision or overflow.
inline constexpr double kMaxAuthoredNumber = 1e6;
// What is wrong with the numbers in `value` (a number, or a list of them), empty when each one
// is within ±kMaxAuthoredNumber or `value` holds no number.
std::string numberRangeProblem(const nlohmann::json& value);
// What is wrong with `value` for the field's own bounds (Fields::range), empty when nothing is.
std::string fieldRangeProblem(const FieldInfo& field, const nlohmann::json& value);

// Text in content (labels, names of clips, addresses) is at most this many bytes long: a label
// is drawn as one texture, which must stay small.
inline constexpr std::size_t kMaxTextBytes = 4096;
// What is wrong with the length of `value` when it is a string, empty when nothing is.
std::string textLengthProblem(const nlohmann::json& value);

// Read only when every number is within ±kMaxAuthoredNumber.
std::optional<Vec2> readVec2(const nlohmann::json& value);
// [x, y] (z = `z`) or [x, y, z].
std::optional<Vec3> readVec3(const nlohmann::json& value, float z = 0);
// "#rrggbb" or "#rrggbbaa", either letter case.
std::optional<Color> readColor(const nlohmann::json& value);

} // namespace eng
