#include "engine/content/object_builder.hpp"

#include "engine/content/field_values.hpp"
#include "engine/content/json_text.hpp"
#include "engine/content/layout_reader.hpp"
#include "engine/content/suggest.hpp"
#include "engine/core/world.hpp"

#include <algorithm>

namespace eng {

namespace {

const std::vector<std::string> kObjectKeys = {"name",     "active", "position",   "scale",
                                              "rotation", "rect",   "components", "children"};

} // namespace

Object& ObjectBuilder::buildTemplate(const ExpandedObject& tree) {
    return build(tree, nullptr, nullptr);
}

Object& ObjectBuilder::build(const ExpandedObject& expanded, Object* parent, Object* root) {
    Object& object = world_.create(expanded.label, parent, /*asTemplate*/ true);
    if (!root) root = &object;
    Problems::At at(problems_, {expanded.file, object.path(), ""});
    readName(expanded);
    for (auto& [key, value] : expanded.keys.items())
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
            problems_.add("unknown key \"" + key + "\"" + didYouMean(key, kObjectKeys) +
                          "; an object takes " + joinNames(kObjectKeys));
    readPlacement(expanded, object);
    if (auto c = expanded.keys.find("components"); c != expanded.keys.end())
        readComponents(*c, expanded.file, object, *root);
    for (const ExpandedObject& child : expanded.children)
        build(child, &object, root);
    return object;
}

void ObjectBuilder::readName(const ExpandedObject& expanded) {
    auto name = expanded.keys.find("name");
    if (name == expanded.keys.end())
        problems_.add("the object has no \"name\"");
    else if (!name->is_string() || name->get_ref<const std::string&>().empty())
        problems_.add("\"name\" must be a non-empty string, got " + shortJson(*name));
}

void ObjectBuilder::readPlacement(const ExpandedObject& expanded, Object& object) {
    const nlohmann::json& s = expanded.keys;
    auto place = [&](const char* key) {
        return Problems::At(problems_, {expanded.file, object.path(), key});
    };
    if (auto active = s.find("active"); active != s.end()) {
        auto at = place("active");
        if (active->is_boolean())
            object.setActive(active->get<bool>());
        else
            problems_.add("expected true or false, got " + shortJson(*active));
    }
    if (auto rect = s.find("rect"); rect != s.end()) {
        auto at = place("rect");
        RectLayout layout;
        readRect(*rect, layout, problems_);
        object.setRect(layout);
    }
    if (auto position = s.find("position"); position != s.end()) {
        auto at = place("position");
        if (object.hasRect())
            problems_.add("an object with a \"rect\" is placed by the rect's \"pos\"");
        else if (std::string wrong = numberRangeProblem(*position); !wrong.empty())
            problems_.add(wrong);
        else if (auto p = readVec3(*position))
            object.setLocalPosition(*p);
        else
            problems_.add("expected [x, y] or [x, y, z], got " + shortJson(*position));
    }
    if (auto scale = s.find("scale"); scale != s.end()) {
        auto at = place("scale");
        if (std::string wrong = numberRangeProblem(*scale); !wrong.empty()) {
            problems_.add(wrong);
        } else if (scale->is_number()) {
            float k = scale->get<float>();
            object.localScale = {k, k, 1};
        } else if (auto v = readVec3(*scale, 1)) {
            object.localScale = *v;
        } else {
            problems_.add("expected a number, [x, y] or [x, y, z], got " + shortJson(*scale));
        }
    }
    if (auto rotation = s.find("rotation"); rotation != s.end()) {
        auto at = place("rotation");
        if (std::string wrong = numberRangeProblem(*rotation); !wrong.empty())
            problems_.add(wrong);
        else if (rotation->is_number())
            object.localEuler = {0, 0, rotation->get<float>()};
        else if (auto v = readVec3(*rotation))
            object.localEuler = *v;
        else
            problems_.add("expected degrees about z, or [x, y, z], got " + shortJson(*rotation));
    }
}

void ObjectBuilder::readComponents(const nlohmann::json& list, const std::string& file,
                                   Object& object, Object& root) {
    if (!list.is_array()) {
        Problems::At at(problems_, {file, object.path(), "components"});
        problems_.add("expected a list of {\"type\": …} objects, got " + shortJson(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        Problems::At at(problems_, {file, object.path(), "components[" + std::to_string(i) + "]"});
        readComponent(list[i], file, object, root);
    }
}

void ObjectBuilder::readComponent(const nlohmann::json& entry, const std::string& file,
                                  Object& object, Object& root) {
    if (!entry.is_object()) {
        problems_.add("expected an object {\"type\": \"TypeName\", …}, got " + shortJson(entry));
        return;
    }
    auto typeName = entry.find("type");
    if (typeName == entry.end() || !typeName->is_string()) {
        problems_.add("a component needs a \"type\" naming its type");
        return;
    }
    const std::string& name = typeName->get_ref<const std::string&>();
    const ComponentType* type = registry_.find(name);
    if (!type) {
        problems_.add("unknown component type \"" + name + "\"" +
                      didYouMean(name, registry_.typeNames()));
        return;
    }
    std::unique_ptr<Component> made = type->make();
    Component& component = *made;
    for (auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        Problems::At at(problems_, {file, object.path(), name + "." + key});
        if (auto reader = type->readers.find(key); reader != type->readers.end()) {
            ReadContext context{problems_, object};
            try {
                reader->second(component, value, context);
            } catch (const std::exception& e) {
                problems_.add(e.what());
            } catch (...) {
                problems_.add("its reader failed");
            }
            continue;
        }
        if (const FieldInfo* field = type->field(key)) {
            readField(*field, value, component, object, root);
            continue;
        }
        Problems::At typeAt(problems_, {file, object.path(), name});
        std::string hint = didYouMean(key, type->settableNames());
        if (hint.empty()) {
            std::vector<std::string> names = type->settableNames();
            hint = names.empty() ? "; it has no fields" : "; its fields: " + joinNames(names, 20);
        }
        problems_.add("unknown field \"" + key + "\"" + hint);
    }
    for (const FieldInfo& field : type->fields) {
        if (!field.required) continue;
        auto value = entry.find(field.name);
        if (value == entry.end() || value->is_null()) {
            Problems::At at(problems_, {file, object.path(), name});
            problems_.add("required field \"" + field.name + "\" is not set");
        }
    }
    object.attach(std::move(made));
    components_.push_back({{file, object.path(), name}, type, &component, &object});
}

void ObjectBuilder::readField(const FieldInfo& field, const nlohmann::json& value,
                              Component& component, Object& object, Object& root) {
    if (isReferenceKind(field.kind)) {
        references_.push_back({problems_.place(), &object, &root, &component, &field, value});
        return;
    }
    std::string error = field.kind == FieldKind::Int ? "" : numberRangeProblem(value);
    if (error.empty()) error = writePlainField(field, field.address(component), value);
    if (error.empty()) error = fieldRangeProblem(field, value);
    if (error.empty()) error = textLengthProblem(value);
    if (!error.empty()) {
        problems_.add(error);
        return;
    }
    if (field.kind != FieldKind::Picture && field.kind != FieldKind::Clip) return;
    const std::string& chosen = *static_cast<const std::string*>(field.address(component));
    if (chosen.empty()) return;
    if (field.kind == FieldKind::Picture && assets_.picturesKnown && !assets_.hasPicture(chosen))
        problems_.add("unknown picture \"" + chosen + "\"" +
                      didYouMean(chosen, assets_.pictureNames));
    if (field.kind == FieldKind::Clip && assets_.clipsKnown && !assets_.hasClip(chosen))
        problems_.add("unknown sound clip \"" + chosen + "\"" +
                      didYouMean(chosen, assets_.clipNames));
}

} // namespace eng
