// The component types content may name: how to make one, the fields it declares, the methods it
// publishes, readers for authored data that is not a plain field, and extra checks a type asks
// of the content ("a level lists ten goods").
#pragma once

#include "engine/content/problems.hpp"
#include "engine/core/component.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Object;
class World;

// What a custom reader gets besides the value: the problem list, already placed at the field
// ("screens/a.json: MainMenu/Logo: Animator.states"), and the object being built. A reader may
// also throw std::exception; its message becomes the problem.
struct ReadContext {
    Problems& problems;
    const Object& object;
    void problem(std::string_view text) { problems.add(text); }
};

using ComponentFactory = std::function<std::unique_ptr<Component>()>;
using FieldReader = std::function<void(Component&, const nlohmann::json&, ReadContext&)>;
// Runs once the content is built and its references resolved; `problems` is placed at the
// component ("file: object path: Type"), so a check just adds what it finds wrong.
using ComponentCheck = std::function<void(const Component&, const Object&, Problems&)>;
// Reads a key of game.json that a program adds to the manifest (settings of the whole game).
// `value` is null when the key is absent; `problems` is placed at the key ("game.json: key").
// Runs once per load, before the templates are built.
using ManifestSectionReader =
    std::function<void(const nlohmann::json* value, World& world, Problems& problems)>;

struct ComponentType {
    std::string name;
    ComponentFactory make;
    std::vector<FieldInfo> fields;
    std::vector<std::string> methods; // names in its MethodTable
    std::vector<Takes> takes;         // what each of them takes, in the same order
    std::map<std::string, FieldReader, std::less<>> readers;
    std::vector<ComponentCheck> checks;

    const FieldInfo* field(std::string_view fieldName) const;
    bool hasMethod(std::string_view method) const;
    Takes methodTakes(std::string_view method) const; // Nothing for a name it lacks
    // The names content may set: declared fields and custom readers.
    std::vector<std::string> settableNames() const;
};

class ComponentRegistry {
  public:
    template <class T> void add() {
        T example;
        addType(
            T::kTypeName, [] { return std::make_unique<T>(); }, example.fields(),
            example.methods());
    }
    // Adding a type again replaces its factory and tables and keeps its readers and checks.
    void addType(std::string name, ComponentFactory make, const std::vector<FieldInfo>& fields,
                 const MethodTable& methods);
    // Content key `field` of `type` is read by `reader` instead of as a declared field.
    // The type must have been added (std::logic_error otherwise: a mistake in the code).
    void addReader(std::string_view type, std::string field, FieldReader reader);
    void addCheck(std::string_view type, ComponentCheck check);
    // Content key `key` of game.json is read by `reader` (see ManifestSectionReader).
    void addManifestSection(std::string key, ManifestSectionReader reader);
    const std::map<std::string, ManifestSectionReader, std::less<>>& manifestSections() const {
        return sections_;
    }

    const ComponentType* find(std::string_view type) const;
    std::vector<std::string> typeNames() const;

  private:
    ComponentType& existing(std::string_view type, const char* what);
    std::map<std::string, ComponentType, std::less<>> types_;
    std::map<std::string, ManifestSectionReader, std::less<>> sections_;
};

// Registers every component type of the engine that content may name (camera, canvas, image,
// text, button, box shape, body, animator, audio source) with their readers and checks.
void registerEngineComponents(ComponentRegistry& registry);

} // namespace eng
