// Builds expanded template trees as template objects in the world (outside the scene, so no
// callbacks run): names, placement, layout rectangles and components with their plain fields.
// References are collected for later, when every template exists.
//
// Object keys: name, active, position, scale, rotation, rect, components, children.
#pragma once

#include "engine/content/asset_index.hpp"
#include "engine/content/component_registry.hpp"
#include "engine/content/problems.hpp"
#include "engine/content/references.hpp"
#include "engine/content/template_expander.hpp"
#include "engine/core/object.hpp"

#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Object;
class World;

struct BuiltComponent {
    Problems::Place place; // file, object path, type name
    const ComponentType* type = nullptr;
    Component* component = nullptr;
    Object* object = nullptr;
};

class ObjectBuilder {
  public:
    ObjectBuilder(World& world, const ComponentRegistry& registry, const AssetIndex& assets,
                  Problems& problems)
        : world_(world), registry_(registry), assets_(assets), problems_(problems) {}

    // The root of the new template.
    Object& buildTemplate(const ExpandedObject& tree);

    const std::vector<PendingReference>& references() const { return references_; }
    // The components whose types have checks, to run once references are resolved.
    const std::vector<BuiltComponent>& components() const { return components_; }

  private:
    // What reading one shared component entry made, when it found nothing wrong. The content's
    // entries without parameters are the very same values wherever a fragment or template is
    // used (the expander shares them), and reading is a function of the value alone, so the
    // next use of the entry gets a copy of this instead of reading it again.
    struct ReadEntry {
        struct Reference {
            const FieldInfo* field;
            const nlohmann::json* value;
            std::string subject; // "Type.field"
        };
        const ComponentType* type = nullptr;
        std::unique_ptr<Component> component; // as read, before any reference is resolved
        std::vector<Reference> references;
    };

    void reuse(const ReadEntry& read, std::string_view file, const std::string& path,
               Object& object, Object& root);
    void checkMessage(const std::string& key);
    Object& build(const ExpandedObject& expanded, Object* parent, Object* root,
                  const std::string* parentPath);
    void readName(const ExpandedObject& expanded);
    void readPlacement(const ExpandedObject& expanded, const std::string& path, Object& object);
    void readComponents(const nlohmann::json& list, std::string_view file, const std::string& path,
                        Object& object, Object& root);
    void readComponents(const std::vector<ExpandedComponent>& list, std::string_view file,
                        const std::string& path, Object& object, Object& root);
    // One entry, given whole (as written) or as expanded keys.
    void readComponent(const nlohmann::json* whole, const ExpandedKeys* keys, std::string_view file,
                       const std::string& path, Object& object, Object& root);
    void readField(const FieldInfo& field, const nlohmann::json& value, Component& component,
                   Object& object, Object& root);

    World& world_;
    const ComponentRegistry& registry_;
    const AssetIndex& assets_;
    Problems& problems_;
    std::vector<PendingReference> references_;
    std::vector<BuiltComponent> components_;
    std::unordered_map<const nlohmann::json*, ReadEntry> readEntries_;
    std::unordered_map<const nlohmann::json*, RectLayout> readRects_; // rects read without fault
};

} // namespace eng
