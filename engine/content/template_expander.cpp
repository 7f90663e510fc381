/*
 * Expands template files into object trees, putting the named file in place of each "use", making
 * the copies a "repeat" asks for and filling placeholders with parameters. expandFile gets the
 * file through load, which caches it, and expandObject walks it; a "use" goes to expandUse, which
 * calls expandObject again with a new Scope for the inner file. The results point at JSON values
 * in the cached files or in made_, so the expander must outlive them. The budgets for values and
 * objects are shared by all files it expands.
 */
#include "engine/content/template_expander.hpp"

#include "engine/content/json_text.hpp"
#include "engine/content/limits.hpp"
#include "engine/content/suggest.hpp"

#include <algorithm>
#include <set>

namespace eng {

const nlohmann::json* ExpandedKeys::find(std::string_view key) const {
    // An object has a handful of keys: a look at each, sizes first, beats a binary search.
    if (entries_.size() <= 16) {
        for (const Entry& e : entries_)
            if (e.key.size() == key.size() && e.key == key) return e.value;
        return nullptr;
    }
    // Relies on the order that set keeps.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, std::string_view k) { return e.key < k; });
    return it != entries_.end() && it->key == key ? it->value : nullptr;
}

// Keeps the entries sorted by key, each key once; setting a key again replaces its value.
void ExpandedKeys::set(std::string_view key, const nlohmann::json* value) {
    // Keys mostly come in order, as a JSON object holds them.
    if (entries_.empty() || entries_.back().key < key) {
        entries_.push_back(Entry{key, value});
        return;
    }
    // Needed for a key that comes late: expandObject sets "name" first, so "active" would then
    // have to go before it.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, std::string_view k) { return e.key < k; });
    if (it != entries_.end() && it->key == key)
        it->value = value;
    else
        entries_.insert(it, Entry{key, value});
}

// Remembered by address, so `raw` must be a value that stays in place unchanged, such as one in a
// loaded file. A temporary's address could come back with another value.
const ValueShape& TemplateExpander::shape(const nlohmann::json& raw) {
    auto [it, fresh] = shapes_.try_emplace(&raw);
    if (fresh) it->second = shapeOf(raw);
    return it->second;
}

// Tells beforehand whether a value can be filled within the limits, taking the largest parameter
// as the size of what may be put in.
bool TemplateExpander::fits(const ValueShape& shape, Scope& scope, int depth) {
    if (shape.placeholders > 0 && !scope.largestParameter) {
        ValueShape largest;
        // Count and depth are taken separately: parameters of 5 values at depth 1 and 2 values at
        // depth 3 give 5 and 3, a bound that holds for both. It is worked out once per scope, at
        // the first value with placeholders.
        scope.params.visitValues([&](const nlohmann::json& v) {
            ValueShape s = shapeOf(v);
            largest.count = std::max(largest.count, s.count);
            largest.depth = std::max(largest.depth, s.depth);
        });
        scope.largestParameter = largest;
    }
    return substitutionFits(shape, depth, scope.largestParameter.value_or(ValueShape{}), budget_);
}

// The result is the file's own value or a filled copy, and stays in use after later calls.
const nlohmann::json* TemplateExpander::put(const nlohmann::json& raw, Scope& scope, int depth,
                                            const std::string& keep) {
    // A value with nothing to put in is the file's own, charged as its copy would be. Going over
    // a limit is left to the copy, which says so and nulls what does not fit.
    const ValueShape& rawShape = shape(raw);
    if (rawShape.placeholders == 0 && fits(rawShape, scope, depth)) {
        // Charged although nothing is copied, so the point where the budget ends does not depend
        // on this shortcut.
        budget_.values += rawShape.count;
        return &raw;
    }
    // Pointers to earlier copies are already in the results, so made_ must not move its elements
    // when it grows.
    return &made_.emplace_back(substitute(raw, scope.params, problems_, budget_, depth, keep));
}

// The same values, charged in the same order, as substituting the whole list would make.
std::vector<ExpandedComponent> TemplateExpander::putComponents(const nlohmann::json& list,
                                                               Scope& scope) {
    charge(budget_, 1, problems_); // the list itself
    // One element per entry, so positions match the file's list, also for entries that are not
    // objects.
    std::vector<ExpandedComponent> out(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        if (!entry.is_object()) {
            out[i].whole = put(entry, scope, 1);
            continue;
        }
        // An entry without placeholders that fits is pointed at as a whole; only the others are
        // taken apart key by key.
        if (const ValueShape& entryShape = shape(entry);
            entryShape.placeholders == 0 && fits(entryShape, scope, 1)) {
            out[i].whole = put(entry, scope, 1);
            continue;
        }
        charge(budget_, 1, problems_); // the entry itself
        out[i].keys.reserve(entry.size());
        // A list pattern fills its own variable later.
        std::string keep;
        // The name is taken as the file writes it. With "var": "N", each "${N}" stays as text
        // while other placeholders are filled.
        auto var = entry.find("var");
        if (entry.contains("pattern") && var != entry.end() && var->is_string())
            keep = var->get<std::string>();
        // The list is at depth 0 and the entry at 1, so its values start at 2.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            out[i].keys.set(it.key(), put(*it, scope, 2, keep));
    }
    return out;
}

namespace {

// A root has no parent path, and its name stands without a leading slash.
std::string joinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

} // namespace

// Gives the parsed file, or null. A failed file is cached too, so it is read and parsed only once,
// but being missing or outside the folder is reported for each asker.
const nlohmann::json* TemplateExpander::load(const std::string& file,
                                             const Problems::Place& askedAt,
                                             const std::string& listedAs) {
    auto cached = files_.find(file);
    if (cached == files_.end()) {
        std::optional<nlohmann::json> value;
        std::string unreadable;
        if (!insideContentFolder(file)) {
            // Reported wherever it is asked for, below.
        } else if (std::optional<std::string> text = source_.read(file, &unreadable)) {
            ParsedJson parsed = parseContentJson(*text);
            if (parsed.ok) {
                value = std::move(parsed.value);
            } else {
                // This fault belongs to the file and not to who asked for it, so it is placed
                // there. It is told once, since the next call finds the cached failure.
                problems_.addAt({file, "", ""}, parsed.error);
                fileFailed_ = true;
            }
        } else if (source_.exists(file) || unreadable != "no such file") {
            // Reached when the file exists or the reason is something other than its absence.
            // unreadable_ keeps the second half from also calling it missing.
            problems_.addAt({file, "", ""}, "cannot be read: " + unreadable);
            fileFailed_ = true;
            unreadable_.insert(file);
        }
        cached = files_.emplace(file, std::move(value)).first;
    }
    if (cached->second) return &*cached->second;
    // A missing file is reported wherever it is asked for; an invalid one was reported once.
    if (!insideContentFolder(file)) {
        problems_.addAt(askedAt, kOutsideContentFolder);
        fileFailed_ = true;
    } else if (!unreadable_.count(file) && !source_.exists(file)) {
        // A file with invalid JSON does exist, so it passes here in silence, having been reported
        // when it was parsed.
        problems_.addAt(askedAt, listedAs.empty() ? "no such file" : "no such " + listedAs);
        fileFailed_ = true;
    }
    return nullptr;
}

std::vector<std::string> TemplateExpander::filesRead() const {
    std::vector<std::string> out;
    // Files that failed are in the map without a value and are left out.
    for (const auto& [file, value] : files_)
        if (value) out.push_back(file);
    return out;
}

std::optional<ExpandedObject> TemplateExpander::expandFile(const std::string& file,
                                                           const std::string& listedAs) {
    const nlohmann::json* root =
        load(file, {"game.json", "", listedAs + " \"" + file + "\""}, "file");
    if (!root) return std::nullopt;
    const std::string_view name = nameOf(file);
    // The chain starts with the file itself, so a file that uses itself is already a cycle. A root
    // file has no parameters.
    Scope scope{name, Parameters(), {name}, std::nullopt};
    std::vector<ExpandedObject> out;
    expandObject(*root, scope, "", "", 0, out);
    if (out.size() == 1) return std::move(out.front());
    // Possible when the file's root is a "use" with a "repeat".
    if (out.size() > 1)
        problems_.addAt({file, "", ""}, "a template file holds one object, but this one makes " +
                                            std::to_string(out.size()));
    return std::nullopt;
}

bool TemplateExpander::countObject() {
    // Equality makes the limit be told once, at the first object too many. The count goes on,
    // which lets expandUse see that it is over.
    if (++objects_ == content_limits::kMaxObjects + 1)
        problems_.addLimit("the content makes more than " +
                           std::to_string(content_limits::kMaxObjects) + " objects");
    return objects_ <= content_limits::kMaxObjects;
}

// Appends to `out`: one object for a plain entry, any number for a "use", and none after a problem
// with the entry itself.
void TemplateExpander::expandObject(const nlohmann::json& raw, Scope& scope,
                                    const std::string& parentPath, const std::string& slot,
                                    int depth, std::vector<ExpandedObject>& out) {
    Problems::At at(problems_, scope.file, parentPath, slot);
    if (!raw.is_object()) {
        problems_.add(std::string("expected an object, got ") + jsonKindName(raw) + " " +
                      shortJson(raw));
        return;
    }
    if (depth > content_limits::kMaxTreeDepth) {
        problems_.add("objects nest deeper than " + std::to_string(content_limits::kMaxTreeDepth) +
                      " levels");
        return;
    }
    // Comes before the count, so a "use" is not an object of its own; only what it makes is
    // counted.
    if (raw.contains("use")) {
        expandUse(raw, scope, parentPath, slot, depth, out);
        return;
    }
    if (!countObject()) return;

    ExpandedObject object;
    object.file = scope.file;
    object.keys.reserve(raw.size());
    // Stands in for a missing name in paths: the third child becomes "(children[2])".
    std::string label = slot.empty() ? "(unnamed)" : "(" + slot + ")";
    if (auto name = raw.find("name"); name != raw.end()) {
        Problems::At nameAt(problems_, scope.file, parentPath, "name");
        const nlohmann::json* n = put(*name, scope);
        object.keys.set(name.key(), n);
        if (n->is_string() && !n->get_ref<const std::string&>().empty())
            label = n->get<std::string>();
    }
    object.label = label;
    const std::string path = joinPath(parentPath, label);
    for (auto it = raw.begin(); it != raw.end(); ++it) {
        const std::string& key = it.key();
        if (key == "name" || key == "children") continue;
        Problems::At inner(problems_, scope.file, path, key);
        // A list that would not fit goes through put as a whole, which reports the limit.
        if (key == "components" && it->is_array() && fits(shape(*it), scope, 0))
            object.components = putComponents(*it, scope);
        else
            object.keys.set(key, put(*it, scope));
    }
    if (auto children = raw.find("children"); children != raw.end()) {
        if (!children->is_array()) {
            problems_.addAt({std::string(scope.file), path, "children"},
                            std::string("expected a list of objects, got ") +
                                jsonKindName(*children));
        } else {
            object.children.reserve(children->size());
            // The index is that of the written list, so the copies of one repeat share it.
            for (std::size_t i = 0; i < children->size(); ++i)
                expandObject((*children)[i], scope, path, "children[" + std::to_string(i) + "]",
                             depth + 1, object.children);
        }
    }
    out.push_back(std::move(object));
}

void TemplateExpander::expandUse(const nlohmann::json& raw, Scope& scope,
                                 const std::string& parentPath, const std::string& slot, int depth,
                                 std::vector<ExpandedObject>& out) {
    // Only reported; the use is still expanded.
    for (auto& [key, value] : raw.items())
        if (key != "use" && key != "with" && key != "repeat")
            problems_.add("unknown key \"" + key +
                          "\" beside \"use\" (a use takes \"use\", \"with\" and \"repeat\")" +
                          didYouMean(key, {"with", "repeat"}));

    // The file name may hold placeholders itself. These values are filled from the scope of the
    // file that writes the use, not from the one it names.
    nlohmann::json fileValue = substitute(raw.at("use"), scope.params, problems_, budget_);
    if (!fileValue.is_string() || fileValue.get_ref<const std::string&>().empty()) {
        problems_.add("\"use\" must name a file, got " + shortJson(fileValue));
        return;
    }
    // Brought to one form before it is compared with the chain and looked up in the cache.
    const std::string file = normalContentPath(fileValue.get<std::string>());
    Problems::Place place{std::string(scope.file), parentPath, "use \"" + file + "\""};
    Problems::At at(problems_, place);

    nlohmann::json with = nlohmann::json::object();
    if (auto w = raw.find("with"); w != raw.end()) {
        with = substitute(*w, scope.params, problems_, budget_);
        if (!with.is_object()) {
            problems_.add(std::string("\"with\" must be an object of parameters, got ") +
                          jsonKindName(with));
            return;
        }
    }
    std::optional<nlohmann::json> repeat;
    if (auto r = raw.find("repeat"); r != raw.end())
        repeat = substitute(*r, scope.params, problems_, budget_);

    // Only files still being expanded are in the chain, so using a file twice side by side is
    // fine. If a.json uses b.json and that uses a.json, the text reads "a.json -> b.json ->
    // a.json".
    for (std::string_view f : scope.chain)
        if (f == file) {
            std::string cycle;
            for (std::string_view c : scope.chain)
                cycle.append(c).append(" -> ");
            problems_.add("makes a cycle: " + cycle + file);
            return;
        }
    // The chain holds the root file and one entry per use around this one, so exactly kMaxUseDepth
    // nested uses are allowed.
    if (scope.chain.size() > static_cast<std::size_t>(content_limits::kMaxUseDepth)) {
        problems_.add("fragments nest deeper than " + std::to_string(content_limits::kMaxUseDepth) +
                      " uses");
        return;
    }

    // The sets and the file are both tried before giving up, so problems in either are reported.
    std::optional<std::vector<nlohmann::json>> sets =
        parameterSets(with, repeat ? &*repeat : nullptr);
    const nlohmann::json* fragment = load(file, place, "file");
    if (!sets || !fragment) return;

    // The names given are those of "with" and of every set expanded.
    std::set<std::string, std::less<>> given, used;
    for (nlohmann::json& set : *sets) {
        // Leaves without the check for unused parameters, because copies that were not made could
        // have used them.
        if (objects_ > content_limits::kMaxObjects) return;
        if (given.empty())
            for (auto it = with.begin(); it != with.end(); ++it)
                given.insert(it.key());
        // Read here because the set is moved away in the next step.
        for (auto it = set.begin(); it != set.end(); ++it)
            given.insert(it.key());
        Scope inner{nameOf(file), Parameters(with, std::move(set)), scope.chain, std::nullopt};
        inner.chain.push_back(inner.file);
        // Slot and depth are passed on unchanged: the fragment's root stands where the use was
        // written.
        expandObject(*fragment, inner, parentPath, slot, depth, out);
        used.insert(inner.params.used().begin(), inner.params.used().end());
    }
    // One copy that uses a parameter is enough. With an empty repeat nothing was expanded, `given`
    // is empty and nothing is reported.
    for (const std::string& n : given)
        if (!used.count(n)) problems_.add("parameter \"" + n + "\" is not used by " + file);
}

// Without a repeat there is one empty set, which makes one copy; an empty list makes none. Nullopt
// means the use is not expanded.
std::optional<std::vector<nlohmann::json>>
TemplateExpander::parameterSets(const nlohmann::json& with, const nlohmann::json* repeat) {
    // The parameters each copy puts over "with". Every set counts against the expansion budget
    // as a whole copy of "with" and its own values.
    std::vector<nlohmann::json> sets;
    const std::size_t withSize = valueCount(with);
    if (!repeat) {
        sets.push_back(nlohmann::json::object());
        return sets;
    }
    const std::string tooMany =
        " copies; a repeat makes at most " + std::to_string(content_limits::kMaxRepeat);
    if (repeat->is_array()) {
        if (static_cast<long>(repeat->size()) > content_limits::kMaxRepeat) {
            problems_.add("repeat makes " + std::to_string(repeat->size()) + tooMany);
            return std::nullopt;
        }
        // Goes on after a bad entry, so that all of them are reported at once.
        bool sound = true;
        for (std::size_t i = 0; i < repeat->size(); ++i) {
            const nlohmann::json& entry = (*repeat)[i];
            if (!entry.is_object()) {
                problems_.add("repeat[" + std::to_string(i) +
                              "] must be an object of parameters, got " + jsonKindName(entry));
                sound = false;
                continue;
            }
            // Paid per copy, since each one gets its own "with". The entry's own values went
            // through substitute with the same budget before.
            if (!charge(budget_, withSize, problems_)) return std::nullopt;
            sets.push_back(entry);
        }
        if (!sound) return std::nullopt;
        return sets;
    }
    const char* form = "repeat must be a list of parameter sets or "
                       "{\"var\": \"N\", \"from\": 1, \"to\": 6}";
    if (!repeat->is_object()) {
        problems_.add(form);
        return std::nullopt;
    }
    bool sound = true;
    for (auto& [key, value] : repeat->items())
        if (key != "var" && key != "from" && key != "to") {
            problems_.add("unknown key \"" + key + "\" in repeat (it takes var, from and to)");
            sound = false;
        }
    auto var = repeat->find("var");
    long long from = 0, to = 0;
    // Each key is tested for presence before its value is read.
    if (var == repeat->end() || !var->is_string() || var->get_ref<const std::string&>().empty() ||
        !repeat->contains("from") || !readSmallInteger((*repeat)["from"], from) ||
        !repeat->contains("to") || !readSmallInteger((*repeat)["to"], to)) {
        problems_.add(std::string(form) + ", with whole numbers from and to");
        return std::nullopt;
    }
    if (!sound) return std::nullopt;
    if (from > to) {
        problems_.add("repeat runs from " + std::to_string(from) + " down to " +
                      std::to_string(to) + "; from must not be above to");
        return std::nullopt;
    }
    if (to - from + 1 > content_limits::kMaxRepeat) {
        problems_.add("repeat makes " + std::to_string(to - from + 1) + tooMany);
        return std::nullopt;
    }
    for (long long n = from; n <= to; ++n) {
        // The extra one is the number itself. "var": "N" from 1 to 3 gives the sets {"N": 1},
        // {"N": 2} and {"N": 3}.
        if (!charge(budget_, withSize + 1, problems_)) return std::nullopt;
        nlohmann::json set = nlohmann::json::object();
        set[var->get<std::string>()] = n;
        sets.push_back(std::move(set));
    }
    return sets;
}

} // namespace eng
