/*
 * Keeps one table of component types and one of manifest section readers, both keyed by name, and
 * answers lookups on them. A type enters through addType; addReader and addCheck then attach to
 * that entry and throw if it is not there yet. Both tables are ordered maps, so listings come out
 * in name order.
 */
#include "engine/content/component_registry.hpp"

#include <algorithm>
#include <stdexcept>

namespace eng {

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

bool ComponentType::hasMethod(std::string_view method) const {
    return std::find(methods.begin(), methods.end(), method) != methods.end();
}

Takes ComponentType::methodTakes(std::string_view method) const {
    auto it = std::find(methods.begin(), methods.end(), method);
    // The position found in `methods` indexes `takes`, so the two lists must stay the same length
    // and order.
    return it == methods.end() ? Takes::Nothing
                               : takes[static_cast<std::size_t>(it - methods.begin())];
}

std::vector<std::string> ComponentType::settableNames() const {
    std::vector<std::string> names;
    for (const FieldInfo& f : fields)
        names.push_back(f.name);
    // A reader may take over a declared field; that name is already in the list and is skipped
    // here.
    for (const auto& [name, reader] : readers)
        if (!field(name)) names.push_back(name);
    return names;
}

void ComponentRegistry::addType(std::string name, ComponentFactory make,
                                const std::vector<FieldInfo>& fields, const MethodTable& methods) {
    // Finds the entry or creates it, so an earlier entry's readers and checks stay. The name is
    // moved from only after it has served as the key.
    ComponentType& t = types_[name];
    t.name = std::move(name);
    t.make = std::move(make);
    t.fields = fields;
    t.methods = methods.names();
    // Without this, adding a type again would append to the old list and methodTakes would answer
    // from stale positions.
    t.takes.clear();
    for (const std::string& m : t.methods)
        t.takes.push_back(methods.takes(m));
}

ComponentType& ComponentRegistry::existing(std::string_view type, const char* what) {
    auto it = types_.find(type);
    if (it == types_.end())
        throw std::logic_error(std::string("ComponentRegistry::") + what + ": add type " +
                               std::string(type) + " first");
    return it->second;
}

void ComponentRegistry::addReader(std::string_view type, std::string field, FieldReader reader) {
    // A second reader for the same field replaces the first, whereas addCheck appends.
    existing(type, "addReader").readers[std::move(field)] = std::move(reader);
}

void ComponentRegistry::addCheck(std::string_view type, ComponentCheck check) {
    existing(type, "addCheck").checks.push_back(std::move(check));
}

void ComponentRegistry::addManifestSection(std::string key, ManifestSectionReader reader) {
    sections_[std::move(key)] = std::move(reader);
}

const ComponentType* ComponentRegistry::find(std::string_view type) const {
    auto it = types_.find(type);
    return it == types_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::typeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : types_)
        names.push_back(name);
    return names;
}

} // namespace eng
