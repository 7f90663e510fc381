// References in content: fields that name objects, components or calls. They are read once
// every template exists, so that a screen may name another ("template:Settings").
//   "Panel/okButton"        a path from the template's root ("." is the root itself);
//   "template:Name"         the root of another template;
//   null                    none;
//   lists: a list of those, or {"pattern": "Row/item${N}", "var": "N", "from": 1, "to": 12};
//   calls: {"target": path, "method": "Type.method", "arg": value}, or "Type.method"; without
//          a target, the nearest object from the component's own object upwards that carries a
//          Type. "arg" is given exactly when the method takes one (MethodTable): a whole
//          number or a text.
#pragma once

#include "engine/content/component_registry.hpp"
#include "engine/content/problems.hpp"
#include "engine/core/fields.hpp"

#include <nlohmann/json.hpp>

#include <vector>

namespace eng {

class Object;
class World;

struct PendingReference {
    Problems::Place place;    // file, object path, "Type.field"
    Object* object = nullptr; // carries the component
    Object* root = nullptr;   // the template root paths start from
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    const nlohmann::json* value = nullptr; // the expanded value; the expander keeps it
};

// Writes every reference into its field; each one that cannot be resolved is a problem.
void resolveReferences(const std::vector<PendingReference>& pending, const World& world,
                       const ComponentRegistry& registry, Problems& problems);

} // namespace eng
