/*
 * Turns the paths, patterns and calls collected from content into object ids and Call values, and
 * writes them straight into the component fields that wait for them. One Resolver serves the whole
 * run, so its budgets and its cache of template paths span all pending references. For each one it
 * sets the place problems are reported at, picks a reader by the field's kind, and that reader
 * goes through target to follow, which searches the object tree. What cannot be resolved leaves an
 * empty id or a left-out call, and the run goes on. Once a budget is used up, the references still
 * to come are skipped.
 */
#include "engine/content/references.hpp"

#include "engine/content/field_values.hpp"
#include "engine/content/json_text.hpp"
#include "engine/content/limits.hpp"
#include "engine/content/suggest.hpp"
#include "engine/core/world.hpp"

#include <cstdint>
#include <unordered_map>

namespace eng {

namespace {

// Tested before a path is followed, so a child of the root whose own name begins with this cannot
// be reached by a path that starts with that name.
constexpr std::string_view kTemplatePrefix = "template:";

std::vector<std::string> childNames(const Object& o) {
    std::vector<std::string> names;
    for (const Object* c : o.children())
        names.push_back(c->name);
    return names;
}

std::vector<std::string> componentNames(const Object& o) {
    std::vector<std::string> names;
    for (const auto& c : o.components())
        names.emplace_back(c->typeName());
    return names;
}

// Lives for one run. It keeps references to the world, the registry and the problems, and raw
// object pointers in its cache, so the tree must not change while it works.
class Resolver {
  public:
    Resolver(const World& world, const ComponentRegistry& registry, Problems& problems)
        : world_(world), registry_(registry), problems_(problems) {}

    // Overwrites one field in place. The casts rely on the field's kind matching its real type:
    // one ObjectId, a vector of them, or a vector of Call.
    void resolve(const PendingReference& ref) {
        // Stops before anything is written, so a field skipped here keeps the value it had.
        if (outOfBudget()) return;
        Problems::At at(problems_, ref.place.file, ref.place.object, ref.place.subject);
        void* field = ref.field->address(*ref.component);
        switch (ref.field->kind) {
        // A component field also stores the id of the object that carries the component; the
        // wanted type is checked in one() and not stored.
        case FieldKind::Object:
        case FieldKind::Component:
            *static_cast<ObjectId*>(field) = one(ref, *ref.value);
            break;
        case FieldKind::ObjectList:
        case FieldKind::ComponentList:
            *static_cast<std::vector<ObjectId>*>(field) = list(ref);
            break;
        case FieldKind::Calls:
            *static_cast<std::vector<Call>*>(field) = calls(ref);
            break;
        default:
            break;
        }
    }

  private:
    // Object::find with a budget: names may hold "/", so each step tries every child whose
    // name is a whole-segment prefix of what is left, first match in tree order.
    Object* follow(const Object& from, std::string_view path) {
        // The empty case is also how a trailing slash ends: "A/" matches the child "A", leaves
        // nothing, and so names "A" itself.
        if (path.empty() || path == ".") return const_cast<Object*>(&from);
        for (Object* c : from.children()) {
            // Counts each child looked at, over the whole run and not per path. Null then means
            // "gave up", which looks the same as "not found" to the caller.
            if (++steps_ > content_limits::kMaxPathSteps) return nullptr;
            std::string_view n = c->name;
            // `path` is not empty here, so its first letter can be read. An unnamed child passes
            // this test and the next, but goes on only when the path starts with "/".
            if (!n.empty() && n[0] != path[0]) continue; // the common miss, without a compare
            if (path.substr(0, n.size()) != n) continue;
            if (path.size() == n.size()) return c;
            // Only a whole segment counts: for "Row2/a" the child "Row" fits the first three
            // letters, but the next one is "2".
            if (path[n.size()] != '/') continue;
            // A miss below this child is not final. With children "A" and "A/B", the path "A/B/C"
            // is tried as "B/C" under "A" and then as "C" under "A/B".
            if (Object* found = follow(*c, path.substr(n.size() + 1))) return found;
        }
        return nullptr;
    }

    // Why `path` finds nothing below `root`: the longest part of it that does exist, and the
    // name that is missing there.
    std::string missingPathHint(const Object& root, const std::string& path) {
        // The search below costs steps from the same budget, so it is not made for a problem whose
        // text would be dropped anyway.
        if (!problems_.keeping()) return "not shown";
        // Cuts from the right, so the first hit is the longest: "A/B/C" tries "A/B", then "A".
        // Stopping at 0 keeps `cut - 1` from wrapping around.
        for (std::size_t cut = path.rfind('/'); cut != std::string::npos && cut > 0;
             cut = path.rfind('/', cut - 1)) {
            if (const Object* found = follow(root, std::string_view(path).substr(0, cut))) {
                // May hold several names: if only "A" of "A/B/C" exists, the text says that "A"
                // holds no "B/C".
                std::string rest = path.substr(cut + 1);
                return "\"" + path.substr(0, cut) + "\" holds no \"" + rest + "\"" +
                       didYouMean(rest, childNames(*found));
            }
        }
        std::string first = path.substr(0, path.find('/'));
        return "the root " + root.name + " holds no \"" + first + "\"" +
               didYouMean(first, childNames(root));
    }

    // The object `path` names from `ref`'s template root, or null after saying why not.
    Object* target(const PendingReference& ref, const std::string& path) {
        // follow would take an empty path as the root itself, so it has to be refused here.
        if (path.empty()) {
            problems_.add("an empty path; write \".\" for the template's root, or null for none");
            return nullptr;
        }
        if (path.rfind(kTemplatePrefix, 0) == 0) {
            // The same path into another template resolves to the same object from every
            // template that names it, in as many steps.
            if (auto known = templatePaths_.find(path);
                known != templatePaths_.end() &&
                steps_ + known->second.steps <= content_limits::kMaxPathSteps) {
                // A known path is charged as if it were walked again, so the cache does not change
                // when the budget runs out. A hit that would pass the limit is not used; the path
                // is then walked until the steps are gone.
                steps_ += known->second.steps;
                return known->second.object;
            }
            const std::size_t stepsBefore = steps_;
            Object* found = templatePath(path);
            // Only found paths are kept. A missing one is looked up again for each reference, so
            // that it is reported at each place that names it.
            if (found) templatePaths_.emplace(path, Followed{found, steps_ - stepsBefore});
            return found;
        }
        if (Object* o = follow(*ref.root, path)) return o;
        // Running out of steps must not be told as a missing object; outOfBudget reports the limit
        // itself.
        if (outOfBudget()) return nullptr;
        problems_.add("no object at \"" + path + "\" (" + missingPathHint(*ref.root, path) + ")");
        return nullptr;
    }

    // "template:Name" is a template's root; "template:Name/Path" an object inside it.
    Object* templatePath(const std::string& path) {
        std::string name = path.substr(kTemplatePrefix.size());
        std::string inside;
        // The first slash ends the template's name: "template:Settings/Panel/ok" gives "Settings"
        // and "Panel/ok". `inside` has to be taken before `name` is cut short.
        if (auto slash = name.find('/'); slash != std::string::npos) {
            inside = name.substr(slash + 1);
            name.resize(slash);
        }
        if (Object* t = world_.findTemplate(name)) {
            if (inside.empty()) return t;
            if (Object* o = follow(*t, inside)) return o;
            problems_.add("no object at \"" + inside + "\" in template \"" + name + "\" (" +
                          missingPathHint(*t, inside) + ")");
            return nullptr;
        }
        std::vector<std::string> names;
        // Without the names didYouMean has nothing to offer and adds no text, which is fine for a
        // problem that is only counted.
        if (problems_.keeping())
            for (const Object* t : world_.templateRoots())
                names.push_back(t->name);
        problems_.add("no template named \"" + name + "\"" + didYouMean(name, names));
        return nullptr;
    }

    // One reference value: a path, or null for none.
    ObjectId one(const PendingReference& ref, const nlohmann::json& value) {
        // Null is tested first, so it costs no budget. Each other value counts as one reference,
        // even if it turns out to be of the wrong kind.
        if (value.is_null() || !withinBudget(1)) return {};
        if (!value.is_string()) {
            problems_.add("expected " + expectedForm(*ref.field) + ", got " + shortJson(value));
            return {};
        }
        const std::string& path = value.get_ref<const std::string&>();
        Object* o = target(ref, path);
        if (!o) return {};
        const std::string& type = ref.field->refType;
        // An empty refType accepts any object.
        if (!type.empty() && !o->getByTypeName(type)) {
            std::vector<std::string> has = componentNames(*o);
            problems_.add(
                "\"" + path + "\" has no " + type +
                (has.empty() ? " (it has no components)" : " (it has " + joinNames(has) + ")"));
            return {};
        }
        return o->id();
    }

    // Null gives an empty list. Otherwise there is one id per entry, in order.
    std::vector<ObjectId> list(const PendingReference& ref) {
        std::vector<ObjectId> out;
        const nlohmann::json& value = *ref.value;
        if (value.is_null()) return out;
        if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                Problems::At at(problems_, ref.place.file, ref.place.object, entrySubject(ref, i));
                // A failed entry is kept as an empty id, so the entries after it keep their index.
                out.push_back(one(ref, value[i]));
            }
            return out;
        }
        if (value.is_object() && value.contains("pattern")) {
            std::vector<std::string> paths = pattern(value);
            for (std::size_t i = 0; i < paths.size(); ++i) {
                // The index counts the paths from 0, whatever "from" is: a pattern from 5 to 7
                // reports its entries as [0], [1] and [2].
                Problems::At at(problems_, ref.place.file, ref.place.object, entrySubject(ref, i));
                // The path becomes a temporary JSON string that lives until one() returns, so a
                // made path meets the same checks and the same charge as a written one.
                out.push_back(one(ref, paths[i]));
            }
            return out;
        }
        problems_.add("expected " + expectedForm(*ref.field) +
                      " {\"pattern\": \"A/p${N}\", \"var\": \"N\", \"from\": 1, \"to\": 9}, got " +
                      shortJson(value));
        return out;
    }

    // The paths a list pattern makes, one per number from `from` to `to`.
    std::vector<std::string> pattern(const nlohmann::json& value) {
        // An unknown key is reported but does not stop the pattern.
        for (auto& [key, v] : value.items())
            if (key != "pattern" && key != "var" && key != "from" && key != "to")
                problems_.add("unknown key \"" + key + "\" in a pattern (it takes pattern, var, " +
                              "from and to)");
        // Used below without a test against end(): list calls this only when "pattern" is present.
        auto text = value.find("pattern");
        auto var = value.find("var");
        long long from = 0, to = 0;
        // The order matters. Each key is known to exist before its value is read, because [] on a
        // const JSON object must not be given a missing key.
        if (!text->is_string() || var == value.end() || !var->is_string() ||
            var->get_ref<const std::string&>().empty() || !value.contains("from") ||
            !readSmallInteger(value["from"], from) || !value.contains("to") ||
            !readSmallInteger(value["to"], to)) {
            problems_.add("a pattern needs a \"pattern\" string, a \"var\" name and whole "
                          "numbers \"from\" and \"to\"");
            return {};
        }
        if (from > to) {
            problems_.add("the pattern runs from " + std::to_string(from) + " down to " +
                          std::to_string(to) + "; from must not be above to");
            return {};
        }
        // Both ends count, so 1 to 9 makes 9 entries.
        if (to - from + 1 > content_limits::kMaxRepeat) {
            problems_.add("the pattern makes " + std::to_string(to - from + 1) +
                          " entries; at most " + std::to_string(content_limits::kMaxRepeat));
            return {};
        }
        const auto count = static_cast<std::size_t>(to - from + 1);
        // Asked before any path is built. withinBudget is called here only to go over the limit
        // and report it; a pattern that fits is charged later, one path at a time, by one().
        if (resolved_ + count > content_limits::kMaxReferences) {
            withinBudget(count);
            return {};
        }
        const std::string& form = text->get_ref<const std::string&>();
        const std::string slot = "${" + var->get<std::string>() + "}";
        // Without the slot all entries would be the same path.
        if (form.find(slot) == std::string::npos) {
            problems_.add("the pattern " + shortJson(*text) + " does not contain " + slot);
            return {};
        }
        std::vector<std::string> out;
        for (long long n = from; n <= to; ++n) {
            std::string path = form;
            // Fills each occurrence: "Row${N}/item${N}" with 3 becomes "Row3/item3". The search
            // goes on from the number just put in, which cannot hold a slot.
            for (std::size_t at = path.find(slot); at != std::string::npos;
                 at = path.find(slot, at))
                path.replace(at, slot.size(), std::to_string(n));
            out.push_back(std::move(path));
        }
        return out;
    }

    // Unlike list, this leaves failed entries out, so an index in the result can be lower than the
    // one in the content. Problems carry the content's index.
    std::vector<Call> calls(const PendingReference& ref) {
        std::vector<Call> out;
        const nlohmann::json& value = *ref.value;
        if (value.is_null()) return out;
        if (!value.is_array()) {
            problems_.add("expected a list of calls, each \"Type.method\" or {\"target\": path, "
                          "\"method\": \"Type.method\"}, got " +
                          shortJson(value));
            return out;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            Problems::At at(problems_, ref.place.file, ref.place.object, entrySubject(ref, i));
            if (auto c = call(ref, value[i])) out.push_back(std::move(*c));
        }
        return out;
    }

    // Checks the form, the type, the carrier, the method and then the argument. The first of these
    // to fail ends the call with its problem.
    std::optional<Call> call(const PendingReference& ref, const nlohmann::json& value) {
        if (!withinBudget(1)) return std::nullopt;
        // A plain string is its own method, so "Menu.open" and {"method": "Menu.open"} take the
        // same way from here on.
        const nlohmann::json* method = &value;
        const nlohmann::json* path = nullptr;
        const nlohmann::json* arg = nullptr;
        if (value.is_object()) {
            for (auto& [key, v] : value.items())
                if (key != "target" && key != "method" && key != "arg")
                    problems_.add("unknown key \"" + key + "\" in a call (it takes target, " +
                                  "method and arg)" + didYouMean(key, {"target", "method", "arg"}));
            auto t = value.find("target");
            auto m = value.find("method");
            auto a = value.find("arg");
            if (m == value.end()) {
                problems_.add("a call written as an object needs a \"method\"");
                return std::nullopt;
            }
            // A "target" of null is present and so is refused as not being a path; to search
            // upwards the key has to be left out.
            path = t == value.end() ? nullptr : &*t;
            method = &*m;
            // In the same way an "arg" of null counts as given, and a method that takes nothing
            // refuses it.
            arg = a == value.end() ? nullptr : &*a;
            if (path && !path->is_string()) {
                problems_.add("the call's target must be a path, got " + shortJson(*path));
                return std::nullopt;
            }
        } else if (!value.is_string()) {
            problems_.add("expected a call \"Type.method\" or {\"target\": path, \"method\": "
                          "\"Type.method\", \"arg\": value}, got " +
                          shortJson(value));
            return std::nullopt;
        }
        if (!method->is_string()) {
            problems_.add("a call's method is \"Type.method\", got " + shortJson(*method));
            return std::nullopt;
        }
        const std::string& full = method->get_ref<const std::string&>();
        std::size_t dot = full.find('.');
        // Refuses "open", ".open" and "Menu.". Only the first dot splits, so "A.b.c" is the type
        // "A" with the method "b.c".
        if (dot == std::string::npos || dot == 0 || dot + 1 == full.size()) {
            problems_.add("a call's method is \"Type.method\", got " + shortJson(*method));
            return std::nullopt;
        }
        const std::string typeName = full.substr(0, dot);
        const std::string name = full.substr(dot + 1);
        // Looked up before the tree is searched, so a misspelt type gets a suggestion instead of a
        // report that no object carries it.
        const ComponentType* type = registry_.find(typeName);
        if (!type) {
            problems_.add("unknown component type \"" + typeName + "\" in call \"" + full + "\"" +
                          didYouMean(typeName, registry_.typeNames()));
            return std::nullopt;
        }

        Object* carrier = nullptr;
        if (path) {
            const std::string& p = path->get_ref<const std::string&>();
            carrier = target(ref, p);
            if (!carrier) return std::nullopt;
            if (!carrier->getByTypeName(typeName)) {
                problems_.add("the call's target \"" + p + "\" has no " + typeName);
                return std::nullopt;
            }
        } else {
            // Starts at the component's own object and follows parents until one carries the type
            // or there is no parent left; the nearest wins.
            for (Object* o = ref.object; o && !carrier; o = o->parent())
                if (o->getByTypeName(typeName)) carrier = o;
            if (!carrier) {
                problems_.add("call \"" + full + "\": no object from " + ref.object->path() +
                              " up to its root carries a " + typeName);
                return std::nullopt;
            }
        }
        // A close name is offered alone; the list of methods is given only when nothing is close.
        if (!type->hasMethod(name)) {
            std::string hint = didYouMean(name, type->methods);
            if (hint.empty())
                hint = type->methods.empty() ? " (it publishes no methods)"
                                             : " (its methods: " + joinNames(type->methods) + ")";
            problems_.add(typeName + " has no method \"" + name + "\"" + hint);
            return std::nullopt;
        }
        std::optional<std::string> given = argument(full, type->methodTakes(name), arg);
        // An empty string is a valid result, meaning no argument; only nullopt means that a
        // problem was reported.
        if (!given) return std::nullopt;
        return Call{carrier->id(), full, std::move(*given)};
    }

    // The call's argument as the method takes it (empty for none), or a problem.
    std::optional<std::string> argument(const std::string& method, Takes takes,
                                        const nlohmann::json* arg) {
        switch (takes) {
        case Takes::Nothing:
            if (!arg) return std::string();
            problems_.add(method + " takes no \"arg\", got " + shortJson(*arg));
            return std::nullopt;
        case Takes::Number:
            // 3.0 is refused, as it is not stored as an integer, and so is 2147483648, one above
            // INT32_MAX. The accepted number is passed on as text.
            if (arg && arg->is_number_integer() && *arg >= INT32_MIN && *arg <= INT32_MAX)
                return std::to_string(arg->get<std::int64_t>());
            problems_.add(method + " needs a whole number as its \"arg\", got " +
                          (arg ? shortJson(*arg) : std::string("none")));
            return std::nullopt;
        case Takes::Text:
            if (arg && arg->is_string()) return arg->get<std::string>();
            problems_.add(method + " needs a text as its \"arg\", got " +
                          (arg ? shortJson(*arg) : std::string("none")));
            return std::nullopt;
        }
        return std::nullopt;
    }

    // Counts `n` more references; false, said once, beyond the limit.
    bool withinBudget(std::size_t n) {
        // The count is never taken back, so once it is over the limit each later call fails too.
        // Exactly kMaxReferences still fits.
        resolved_ += n;
        if (resolved_ <= content_limits::kMaxReferences) return true;
        if (!toldReferences_)
            problems_.addLimit("the content makes more than " +
                               std::to_string(content_limits::kMaxReferences) + " references");
        // Also read by outOfBudget, which is how a spent reference budget ends the run.
        toldReferences_ = true;
        return false;
    }
    // Whether a budget is used up, so that resolving stops (each one said once).
    bool outOfBudget() {
        if (steps_ <= content_limits::kMaxPathSteps) return toldReferences_;
        if (!toldSteps_)
            problems_.addLimit("following the content's paths takes more than " +
                               std::to_string(content_limits::kMaxPathSteps) +
                               " steps; are many objects named alike?");
        toldSteps_ = true;
        return true;
    }

    // "Menu.items" with 2 gives "Menu.items[2]".
    static std::string entrySubject(const PendingReference& ref, std::size_t i) {
        std::string subject = ref.place.subject;
        subject += '[';
        subject += std::to_string(i);
        subject += ']';
        return subject;
    }

    const World& world_;
    const ComponentRegistry& registry_;
    Problems& problems_;
    struct Followed {
        Object* object;
        std::size_t steps; // what following the path cost
    };
    // The key is the whole path with its prefix, so it does not depend on the template that names
    // it.
    std::unordered_map<std::string, Followed> templatePaths_; // those that were found
    std::size_t resolved_ = 0;
    std::size_t steps_ = 0;
    bool toldReferences_ = false;
    bool toldSteps_ = false;
};

} // namespace

// The order of `pending` decides which references are still served when a budget runs out.
void resolveReferences(const std::vector<PendingReference>& pending, const World& world,
                       const ComponentRegistry& registry, Problems& problems) {
    Resolver resolver(world, registry, problems);
    for (const PendingReference& ref : pending)
        resolver.resolve(ref);
}

} // namespace eng
