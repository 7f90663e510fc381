// Authored values of plain fields (numbers, flags, text, vectors, colours, enumerations, clip
// and picture names) read by the field's kind, with the form each kind expects in words.
#pragma once

#include "engine/core/fields.hpp"
#include "engine/core/math.hpp"

#include <nlohmann/json.hpp>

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

std::optional<Vec2> readVec2(const nlohmann::json& value);
// [x, y] (z = `z`) or [x, y, z].
std::optional<Vec3> readVec3(const nlohmann::json& value, float z = 0);
// "#rrggbb" or "#rrggbbaa", either letter case.
std::optional<Color> readColor(const nlohmann::json& value);

} // namespace eng
