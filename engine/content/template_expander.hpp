// Turns a template file into the object tree it describes: fragments named by "use" are read
// (each file once) and instanced with their parameters ("with", "repeat"), and every "${param}"
// is put in. Every problem on the way is reported, at the file and object path where it is
// written; a use that cannot be expanded is left out.
#pragma once

#include "engine/content/content_source.hpp"
#include "engine/content/parameters.hpp"
#include "engine/content/problems.hpp"

#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// An expanded object's own keys in key order, as a JSON object iterates them. The values belong
// to the expander (the file's own value when nothing was put in, else the copy it made) and live
// as long as it does.
class ExpandedKeys {
  public:
    struct Entry {
        std::string_view key;
        const nlohmann::json* value;
    };

    // The value of `key`, or null.
    const nlohmann::json* find(std::string_view key) const;
    // Sets `key` (which must outlive these keys) to `value`.
    void set(std::string_view key, const nlohmann::json* value);
    // Adds `key` after the others when it comes after them; false (and nothing added) if not.
    bool append(std::string_view key, const nlohmann::json* value) {
        if (!entries_.empty() && !(entries_.back().key < key)) return false;
        entries_.push_back(Entry{key, value});
        return true;
    }
    void reserve(std::size_t n) { entries_.reserve(n); }

    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
};

// One entry of an object's "components" list: its keys, or, when the entry as written is no
// object, its whole value.
struct ExpandedComponent {
    const nlohmann::json* whole = nullptr;
    ExpandedKeys keys;
};

struct ExpandedObject {
    std::string_view file; // where the object's text is written (the expander keeps the name)
    std::string label;     // its name, or "(children[2])" when it has none
    ExpandedKeys keys;     // its own keys with parameters put in; no "children"
    // A "components" list is expanded entry by entry (so that the entries and fields with
    // nothing to put in are shared) unless it could outgrow the limits; then it stays whole
    // among the keys.
    std::optional<std::vector<ExpandedComponent>> components;
    std::vector<ExpandedObject> children;
};

class TemplateExpander {
  public:
    TemplateExpander(const ContentSource& source, Problems& problems)
        : source_(source), problems_(problems) {}

    // Whether some file was missing, unreadable or not JSON (its problem is already reported).
    bool fileFailed() const { return fileFailed_; }
    // Every file read and parsed so far, templates and fragments, in name order.
    std::vector<std::string> filesRead() const;

    // The tree of template file `file`, which `listedAs` names ("boot scene", "template");
    // nothing when the file holds no object that can be built.
    std::optional<ExpandedObject> expandFile(const std::string& file, const std::string& listedAs);

    // The parsed file, or null when it is missing or invalid (said once, the first time).
    const nlohmann::json* load(const std::string& file, const Problems::Place& askedAt,
                               const std::string& listedAs);

  private:
    struct Scope {
        std::string_view file; // names are kept by files_
        Parameters params;
        std::vector<std::string_view> chain; // fragment files being expanded, outermost first
        std::optional<ValueShape> largestParameter; // worked out when first needed
    };

    void expandObject(const nlohmann::json& raw, Scope& scope, const std::string& parentPath,
                      const std::string& slot, int depth, std::vector<ExpandedObject>& out);
    void expandUse(const nlohmann::json& raw, Scope& scope, const std::string& parentPath,
                   const std::string& slot, int depth, std::vector<ExpandedObject>& out);
    std::optional<std::vector<nlohmann::json>> parameterSets(const nlohmann::json& with,
                                                             const nlohmann::json* repeat);
    bool countObject();
    // `raw` with the scope's parameters put in, kept as long as the expander.
    const nlohmann::json* put(const nlohmann::json& raw, Scope& scope, int depth = 0,
                              const std::string& keep = {});
    std::vector<ExpandedComponent> putComponents(const nlohmann::json& list, Scope& scope);
    const ValueShape& shape(const nlohmann::json& raw);
    // The expander's own copy of the name of a file it has loaded.
    std::string_view nameOf(const std::string& file) const { return files_.find(file)->first; }
    // Whether a value of `shape` at `depth` can be shared or substituted piece by piece (see
    // substitutionFits).
    bool fits(const ValueShape& shape, Scope& scope, int depth);

    const ContentSource& source_;
    Problems& problems_;
    std::map<std::string, std::optional<nlohmann::json>> files_;
    std::set<std::string> unreadable_; // files there but refused (too large, not a regular file)
    std::deque<nlohmann::json> made_;  // values with parameters put in (a deque never moves them)
    // Shapes of the files' values, by address: a fragment's values are looked at on every use.
    std::unordered_map<const nlohmann::json*, ValueShape> shapes_;
    bool fileFailed_ = false;
    std::size_t objects_ = 0;
    ExpansionBudget budget_;
};

} // namespace eng
