/*
 * Builds template objects in the world from an expanded content tree: each object gets its
 * placement and components, then its children are built the same way. Mistakes are added to
 * problems_ under the current place and the build carries on. Fields that refer to other objects
 * are queued in references_, and components whose type has checks in components_, since both need
 * more than the one object being read. Rects and component entries that read without a problem are
 * remembered by the address of their JSON value, so that JSON must stay in place while the builder
 * uses it.
 */
#include "engine/content/object_builder.hpp"

#include "engine/content/catalogue_files.hpp"
#include "engine/content/field_values.hpp"
#include "engine/content/json_text.hpp"
#include "engine/content/layout_reader.hpp"
#include "engine/content/suggest.hpp"
#include "engine/core/world.hpp"

#include <algorithm>

namespace eng {

namespace {

// Serves both to reject unknown keys and to suggest the nearest known one; a key that is read but
// not listed here would be reported as unknown.
const std::vector<std::string> kObjectKeys = {"name",     "active", "position",   "scale",
                                              "rotation", "rect",   "components", "children"};

} // namespace

// With no parent, root or path given, the object becomes its own root and its path starts at its
// name.
Object& ObjectBuilder::buildTemplate(const ExpandedObject& tree) {
    return build(tree, nullptr, nullptr, nullptr);
}

// Calls itself for the children, handing down the top object as `root` and its own path as the
// prefix, so "menu" with a child "title" gives "menu/title".
Object& ObjectBuilder::build(const ExpandedObject& expanded, Object* parent, Object* root,
                             const std::string* parentPath) {
    Object& object = world_.create(expanded.label, parent, /*asTemplate*/ true);
    if (!root) root = &object;
    // The path (Object::path) names every problem below; it is made once per object.
    const std::string path = parentPath ? *parentPath + "/" + object.name : object.name;
    // Lives to the end of the function, so the name and key checks report against this object.
    Problems::At at(problems_, expanded.file, path, "");
    readName(expanded);
    for (const ExpandedKeys::Entry& entry : expanded.keys)
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), entry.key) == kObjectKeys.end()) {
            const std::string key(entry.key);
            problems_.add("unknown key \"" + key + "\"" + didYouMean(key, kObjectKeys) +
                          "; an object takes " + joinNames(kObjectKeys));
        }
    readPlacement(expanded, path, object);
    // An expanded list takes precedence; otherwise the raw "components" value is read, if there is
    // one.
    if (expanded.components)
        readComponents(*expanded.components, expanded.file, path, object, *root);
    else if (const nlohmann::json* c = expanded.keys.find("components"))
        readComponents(*c, expanded.file, path, object, *root);
    // Children come after the object's own components, so queued references and checks run from
    // parent to child. `path` outlives these calls, which is why a pointer to it is enough.
    for (const ExpandedObject& child : expanded.children)
        build(child, &object, root, &path);
    return object;
}

// Only checks the key: the object was already created from expanded.label, so a missing or empty
// name is reported without stopping the build.
void ObjectBuilder::readName(const ExpandedObject& expanded) {
    const nlohmann::json* name = expanded.keys.find("name");
    if (!name)
        problems_.add("the object has no \"name\"");
    else if (!name->is_string() || name->get_ref<const std::string&>().empty())
        problems_.add("\"name\" must be a non-empty string, got " + shortJson(*name));
}

void ObjectBuilder::readPlacement(const ExpandedObject& expanded, const std::string& path,
                                  Object& object) {
    const ExpandedKeys& s = expanded.keys;
    // The returned place must be kept in a local; dropped at once, it would no longer cover the
    // messages that follow.
    auto place = [&](const char* key) { return Problems::At(problems_, expanded.file, path, key); };
    if (const nlohmann::json* active = s.find("active")) {
        auto at = place("active");
        if (active->is_boolean())
            object.setActive(active->get<bool>());
        else
            problems_.add("expected true or false, got " + shortJson(*active));
    }
    if (const nlohmann::json* rect = s.find("rect")) {
        auto at = place("rect");
        // Keyed by the address of the JSON value, not its content: copies of an object that share
        // one rect value read it once.
        if (auto read = readRects_.find(rect); read != readRects_.end()) {
            object.setRect(read->second);
        } else {
            RectLayout layout;
            // Comparing this count afterwards shows whether readRect complained. A faulty rect is
            // not remembered, so each object using it reports the problem under its own path.
            const std::size_t reported = problems_.reported();
            readRect(*rect, layout, problems_);
            if (problems_.reported() == reported) readRects_.emplace(rect, layout);
            object.setRect(layout);
        }
    }
    if (const nlohmann::json* position = s.find("position")) {
        auto at = place("position");
        // Depends on the rect having been read above; moving "position" before "rect" would let
        // both through.
        if (object.hasRect())
            problems_.add("an object with a \"rect\" is placed by the rect's \"pos\"");
        else if (std::string wrong = numberRangeProblem(*position); !wrong.empty())
            problems_.add(wrong);
        else if (auto p = readVec3(*position))
            object.setLocalPosition(*p);
        else
            problems_.add("expected [x, y] or [x, y, z], got " + shortJson(*position));
    }
    if (const nlohmann::json* scale = s.find("scale")) {
        auto at = place("scale");
        // The range goes first, because readVec3 also returns nothing for numbers out of range and
        // the message would then blame the form.
        if (std::string wrong = numberRangeProblem(*scale); !wrong.empty()) {
            problems_.add(wrong);
        } else if (scale->is_number()) {
            // One number scales x and y alone: 2 gives {2, 2, 1}. A pair such as [2, 3] likewise
            // keeps z at 1 through readVec3's second argument.
            float k = scale->get<float>();
            object.localScale = {k, k, 1};
        } else if (auto v = readVec3(*scale, 1)) {
            object.localScale = *v;
        } else {
            problems_.add("expected a number, [x, y] or [x, y, z], got " + shortJson(*scale));
        }
    }
    if (const nlohmann::json* rotation = s.find("rotation")) {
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

namespace {

// Gives a raw JSON object the same form as expanded keys, so readComponent has one path for both.
// The entries point at values inside `object`, which must outlive them.
ExpandedKeys keysOf(const nlohmann::json& object) {
    ExpandedKeys keys;
    keys.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.set(it.key(), &*it);
    return keys;
}

} // namespace

// Takes the list as written in the content. The index goes into the place, since an entry may be
// too broken to have a type name.
void ObjectBuilder::readComponents(const nlohmann::json& list, std::string_view file,
                                   const std::string& path, Object& object, Object& root) {
    if (!list.is_array()) {
        Problems::At at(problems_, file, path, "components");
        problems_.add("expected a list of {\"type\": …} objects, got " + shortJson(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        Problems::At at(problems_, file, path, "components[" + std::to_string(i) + "]");
        readComponent(&list[i], nullptr, file, path, object, root);
    }
}

void ObjectBuilder::readComponents(const std::vector<ExpandedComponent>& list,
                                   std::string_view file, const std::string& path, Object& object,
                                   Object& root) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        Problems::At at(problems_, file, path, "components[" + std::to_string(i) + "]");
        // A `whole` entry is a single JSON value with an address to remember it by; an entry given
        // as keys has none and is read anew each time.
        if (list[i].whole)
            readComponent(list[i].whole, nullptr, file, path, object, root);
        else
            readComponent(nullptr, &list[i].keys, file, path, object, root);
    }
}

// Exactly one of `whole` and `keys` is non-null. The entry's type picks the component to make, its
// keys are read one by one, and the component is attached even if some of them had problems;
// without a usable type nothing is attached.
void ObjectBuilder::readComponent(const nlohmann::json* whole, const ExpandedKeys* keys,
                                  std::string_view file, const std::string& path, Object& object,
                                  Object& root) {
    // Declared out here because `keys` may point at it until the end of the function.
    ExpandedKeys ownKeys;
    if (whole) {
        // A remembered entry had no problems, so the checks below need not run again.
        if (auto read = readEntries_.find(whole); read != readEntries_.end())
            return reuse(read->second, file, path, object, root);
        if (!whole->is_object()) {
            problems_.add("expected an object {\"type\": \"TypeName\", …}, got " +
                          shortJson(*whole));
            return;
        }
        ownKeys = keysOf(*whole);
        keys = &ownKeys;
    }
    const ExpandedKeys& entry = *keys;
    const nlohmann::json* typeName = entry.find("type");
    if (!typeName || !typeName->is_string()) {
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
    // `made` owns the component until attach takes it over. `component` stays valid across that
    // move, as only the pointer changes hands.
    std::unique_ptr<Component> made = type->make();
    Component& component = *made;
    // These two marks show later whether this entry caused a problem and which references it
    // added.
    const std::size_t reported = problems_.reported();
    const std::size_t firstReference = references_.size();
    for (const ExpandedKeys::Entry& field : entry) {
        const std::string_view key = field.key;
        const nlohmann::json& value = *field.value;
        if (key == "type") continue;
        Problems::At at(problems_, file, path, name, key);
        // Readers are looked up before fields, so a reader registered under a field's name takes
        // that key over.
        if (auto reader = type->readers.find(key); reader != type->readers.end()) {
            ReadContext context{problems_, object};
            // A throwing reader costs one problem, not the whole build; the remaining keys are
            // still read.
            try {
                reader->second(component, value, context);
            } catch (const std::exception& e) {
                problems_.add(e.what());
            } catch (...) {
                problems_.add("its reader failed");
            }
            continue;
        }
        if (const FieldInfo* info = type->field(key)) {
            readField(*info, value, component, object, root);
            continue;
        }
        // Names the type without the key as the place, because the key is no field of it and is
        // already quoted in the message.
        Problems::At typeAt(problems_, file, path, name);
        const std::string unknown(key);
        std::string hint = didYouMean(unknown, type->settableNames());
        if (hint.empty()) {
            std::vector<std::string> names = type->settableNames();
            hint = names.empty() ? "; it has no fields" : "; its fields: " + joinNames(names, 20);
        }
        problems_.add("unknown field \"" + unknown + "\"" + hint);
    }
    // Looks at the entry rather than the component, where a default could not be told from a set
    // value. An explicit null counts as not set.
    for (const FieldInfo& field : type->fields) {
        if (!field.required) continue;
        const nlohmann::json* value = entry.find(field.name);
        if (!value || value->is_null()) {
            Problems::At at(problems_, file, path, name);
            problems_.add("required field \"" + field.name + "\" is not set");
        }
    }
    // Only a clean entry is remembered. One with problems is read again for the next object, so
    // its messages appear there too.
    if (whole && problems_.reported() == reported) {
        ReadEntry& read = readEntries_[whole];
        read.type = type;
        // Copied before attach, so the remembered component belongs to no object.
        read.component = component.clone();
        // Takes just the references this entry queued: with 5 before it and 2 added, i runs over 5
        // and 6. Object, file and path are left out, as they differ for each use.
        for (std::size_t i = firstReference; i < references_.size(); ++i)
            read.references.push_back(
                {references_[i].field, references_[i].value, references_[i].place.subject});
    }
    object.attach(std::move(made));
    // Only the types with checks are looked at again.
    if (!type->checks.empty())
        components_.push_back({{std::string(file), path, name}, type, &component, &object});
}

// Does for a remembered entry what readComponent does for a fresh one: clones the component,
// queues its references and checks, and attaches it.
void ObjectBuilder::reuse(const ReadEntry& read, std::string_view file, const std::string& path,
                          Object& object, Object& root) {
    std::unique_ptr<Component> made = read.component->clone();
    Component& component = *made;
    // References are not yet resolved in the clone, so each is queued again with this object, root
    // and component; the field and the JSON value are shared with the first reading.
    for (const ReadEntry::Reference& ref : read.references)
        references_.push_back({{std::string(file), path, ref.subject},
                               &object,
                               &root,
                               &component,
                               ref.field,
                               ref.value});
    object.attach(std::move(made));
    if (!read.type->checks.empty())
        components_.push_back({{std::string(file), path, std::string(read.type->name)},
                               read.type,
                               &component,
                               &object});
}

// Queues a reference or writes a plain value, then looks up names of pictures, clips and messages.
void ObjectBuilder::readField(const FieldInfo& field, const nlohmann::json& value,
                              Component& component, Object& object, Object& root) {
    if (isReferenceKind(field.kind)) {
        // The place is copied now, because by the time the reference is resolved the current place
        // has moved on.
        references_.push_back({problems_.place(), &object, &root, &component, &field, &value});
        return;
    }
    // Whole-number fields skip the limit of a million, so 2000000 goes on to writePlainField and
    // the field's own bounds.
    std::string error = field.kind == FieldKind::Int ? "" : numberRangeProblem(value);
    // Each step runs only if the ones before found nothing, so at most one of them is reported.
    // The value is written before the last two checks and stays in the component even when they
    // refuse it.
    if (error.empty()) error = writePlainField(field, field.address(component), value);
    if (error.empty()) error = fieldRangeProblem(field, value);
    if (error.empty()) error = textLengthProblem(value);
    if (!error.empty()) {
        problems_.add(error);
        return;
    }
    if (field.kind != FieldKind::Picture && field.kind != FieldKind::Clip &&
        field.kind != FieldKind::Message)
        return;
    // The cast relies on these three kinds being stored as std::string; another kind let through
    // above would be read as the wrong type.
    const std::string& chosen = *static_cast<const std::string*>(field.address(component));
    // An empty name is not looked up, so it raises no problem.
    if (chosen.empty()) return;
    if (field.kind == FieldKind::Message) return checkMessage(chosen);
    // Names are only checked when the list of pictures is known; otherwise every name would be
    // reported.
    if (field.kind == FieldKind::Picture && assets_.picturesKnown && !assets_.hasPicture(chosen))
        problems_.add("unknown picture \"" + chosen + "\"" +
                      didYouMean(chosen, assets_.pictureNames));
    if (field.kind == FieldKind::Clip && assets_.clipsKnown && !assets_.hasClip(chosen))
        problems_.add("unknown sound clip \"" + chosen + "\"" +
                      didYouMean(chosen, assets_.clipNames));
}

// Every language must have the message: a text missing from one catalogue would show the
// English words, or the key, to a family that chose another language.
void ObjectBuilder::checkMessage(const std::string& key) {
    // Has to come first, as the loop below dereferences assets_.languages.
    if (!assets_.languagesKnown) {
        problems_.add("message \"" + key + "\": the content lists no catalogues (game.json " +
                      "\"languages\")");
        return;
    }
    // Holds catalogue file names rather than language codes, so the message points at the files to
    // edit.
    std::vector<std::string> lacking;
    const Language* first = nullptr; // the first catalogue that reads well
    for (const Language& language : *assets_.languages) {
        if (!language.catalogue.problems.empty()) continue; // already a problem of its own
        if (!first) first = &language;
        if (!language.catalogue.find(key)) lacking.push_back(catalogueFile(language.code));
    }
    // Also taken when each catalogue was skipped for problems of its own: nothing can then be said
    // about the key.
    if (lacking.empty()) return;
    if (lacking.size() > 1 && first && !first->catalogue.find(key)) {
        std::vector<std::string> keys;
        for (const auto& entry : first->catalogue.messages)
            keys.push_back(entry.first);
        problems_.add("message \"" + key + "\" is in no catalogue" + didYouMean(key, keys));
        return;
    }
    std::string files;
    for (const std::string& f : lacking)
        files += (files.empty() ? "" : ", ") + f;
    problems_.add("message \"" + key + "\" is missing from " + files);
}

} // namespace eng
