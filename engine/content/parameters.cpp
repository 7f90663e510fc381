/*
 * Looks up parameters by name, puts them into the strings of a JSON value, and keeps count of what
 * that makes. substitute() hands the value to a Substitution, which copies it from the top down,
 * charges the shared ExpansionBudget before making a piece, and gives null for what does not fit.
 * The budget outlives a single call, so what one substitution spends is gone for the next.
 * shapeOf() and substitutionFits() work out the same costs beforehand, without charging, from the
 * sizes of the value and of the largest parameter.
 */
#include "engine/content/parameters.hpp"

#include "engine/content/json_text.hpp"
#include "engine/content/limits.hpp"
#include "engine/content/suggest.hpp"

#include <algorithm>

namespace eng {

// The set's own values hide those of the base, so own_ is searched first. The pointer leads into
// own_ or the base and is good only while that JSON lives unchanged. A parameter whose value is
// JSON null is still found: only a missing name gives nullptr.
const nlohmann::json* Parameters::use(std::string_view name) {
    const nlohmann::json* found = nullptr;
    if (auto it = own_.find(name); it != own_.end()) {
        found = &*it;
    } else if (base_) {
        if (auto b = base_->find(name); b != base_->end()) found = &*b;
    }
    if (!found) return nullptr;
    // Looking first avoids building a std::string for a name already marked; the set's std::less<>
    // lets it search by string_view.
    if (used_.find(name) == used_.end()) used_.emplace(name);
    return found;
}

std::vector<std::string> Parameters::names() const {
    std::vector<std::string> out;
    for (auto it = own_.begin(); it != own_.end(); ++it)
        out.push_back(it.key());
    // The keys of own_ already come sorted, so sorting is needed only after the base's are added:
    // own {b} over base {a, b} gives b, a and then a, b. A name in both is listed once.
    if (base_) {
        for (auto it = base_->begin(); it != base_->end(); ++it)
            if (!own_.contains(it.key())) out.push_back(it.key());
        std::sort(out.begin(), out.end());
    }
    return out;
}

bool valueAsText(const nlohmann::json& value, std::string& out) {
    if (value.is_string()) {
        out = value.get<std::string>();
        return true;
    }
    // dump() would put quotes around a string, hence the separate case above. When this returns
    // false, `out` is left untouched.
    if (value.is_number() || value.is_boolean()) {
        out = value.dump();
        return true;
    }
    return false;
}

namespace {

// Levels below a value, values and bytes of text in it; `v` was itself made by substitution, so
// its depth is bounded and so is this recursion.
struct Measure {
    int deepest = 0;
    std::size_t count = 0;
    std::size_t textBytes = 0;
};
// `depth` is the level of `v` itself, so `deepest` comes out as a level counted from the same
// start, not as a height: {"a": [1, 2]} measured at depth 3 gives deepest 5 and count 4.
void measure(const nlohmann::json& v, int depth, Measure& m) {
    ++m.count;
    m.deepest = std::max(m.deepest, depth);
    if (v.is_string()) m.textBytes += v.get_ref<const std::string&>().size();
    if (v.is_array() || v.is_object())
        for (const auto& item : v)
            measure(item, depth + 1, m);
}

class Substitution {
  public:
    Substitution(Parameters& params, Problems& problems, ExpansionBudget& budget)
        : params_(params), problems_(problems), budget_(budget) {}

    // Pays for one value before making it, so a refused list or object is not walked at all and
    // becomes null. Object keys are copied as written; parameters go into string values only.
    nlohmann::json value(const nlohmann::json& v, int depth, const std::string& keep) {
        if (!fits(depth, 1)) return nullptr;
        if (v.is_string()) return text(v.get_ref<const std::string&>(), depth, keep);
        if (v.is_array()) {
            nlohmann::json out = nlohmann::json::array();
            auto& items = out.get_ref<nlohmann::json::array_t&>();
            items.reserve(v.size());
            for (const auto& item : v)
                items.push_back(value(item, depth + 1, keep));
            return out;
        }
        if (v.is_object()) {
            // A list pattern fills its own variable later.
            std::string inner = keep;
            // {"pattern": "Row${N}", "var": "N"} makes `inner` "N", so "${N}" stays as written in
            // everything inside this object. The name is taken from the source value, before any
            // substitution.
            auto var = v.find("var");
            if (v.contains("pattern") && var != v.end() && var->is_string())
                inner = var->get<std::string>();
            nlohmann::json out = nlohmann::json::object();
            // The keys come in order: each one goes at the end.
            auto& members = out.get_ref<nlohmann::json::object_t&>();
            for (auto it = v.begin(); it != v.end(); ++it)
                members.emplace_hint(members.end(), it.key(), value(*it, depth + 1, inner));
            return out;
        }
        return v;
    }

  private:
    // Whether `count` more values with their deepest at `depth` stay within the limits.
    bool fits(int depth, std::size_t count) {
        // Depth is tested before charging, so a value that is too deep costs nothing. The flag
        // belongs to this Substitution, which gives one message per substitute() call however many
        // branches are too deep.
        if (depth > content_limits::kMaxValueDepth) {
            if (!tooDeep_)
                problems_.add("values nest deeper than " +
                              std::to_string(content_limits::kMaxValueDepth) + " levels");
            tooDeep_ = true;
            return false;
        }
        return charge(budget_, count, problems_);
    }

    nlohmann::json text(const std::string& s, int depth, const std::string& keep) {
        // A text without parameters is copied as it is: the copy costs its length too.
        if (s.find("${") == std::string::npos) {
            if (!chargeText(budget_, s.size(), problems_)) return nullptr;
            return s;
        }
        // Exactly one parameter: it keeps its type.
        if (s.size() > 3 && s.rfind("${", 0) == 0 && s.back() == '}' &&
            s.find('}') == s.size() - 1) {
            // The size test rules out "${}", and the first '}' having to be the last character
            // sends "${a}${b}" to the joining code below. "${count}" has 8 characters, so the name
            // is the 5 from position 2.
            std::string name = s.substr(2, s.size() - 3);
            if (name == keep) return s;
            const nlohmann::json* v = lookup(name);
            if (!v) return s;
            // The parameter is copied whole, so its full size is checked first, starting from the
            // level where it will sit. Its own strings are not searched for "${": they go in as
            // they are.
            Measure m;
            measure(*v, depth, m);
            if (!fits(m.deepest, m.count) || !chargeText(budget_, m.textBytes, problems_))
                return nullptr;
            return *v;
        }
        // Each piece is charged before it is added: a text passed on as "${x}${x}" through
        // fragment after fragment doubles at every step.
        std::string out;
        auto append = [&](std::string_view piece) {
            if (!chargeText(budget_, piece.size(), problems_)) return false;
            out += piece;
            return true;
        };
        // With i = 3, "Stripe${i}" has its "${" at 6 and its '}' at 9: "Stripe" is added, then
        // "3", and `at` becomes 10, the end. Text after the last parameter is added by the branch
        // that finds no further "${".
        std::size_t at = 0;
        while (at < s.size()) {
            std::size_t open = s.find("${", at);
            if (open == std::string::npos) {
                if (!append(std::string_view(s).substr(at))) return nullptr;
                break;
            }
            if (!append(std::string_view(s).substr(at, open - at))) return nullptr;
            std::size_t close = s.find('}', open + 2);
            if (close == std::string::npos) {
                // The rest of the text, from the "${" on, is kept as written.
                if (chargeProblem()) problems_.add("unclosed \"${\" in " + shortJson(s));
                if (!append(std::string_view(s).substr(open))) return nullptr;
                break;
            }
            std::string name = s.substr(open + 2, close - open - 2);
            // Stays empty for an unknown parameter or one without a text form, so "a${x}b" becomes
            // "ab". A string that is nothing but an unknown parameter keeps its "${x}" instead.
            std::string piece;
            if (name == keep) {
                piece = s.substr(open, close - open + 1);
            } else if (const nlohmann::json* v = lookup(name)) {
                if (!valueAsText(*v, piece) && chargeProblem()) {
                    problems_.add("parameter \"" + name + "\" is " + jsonKindName(*v) +
                                  " and cannot be part of the text " + shortJson(s));
                    piece.clear();
                }
            }
            if (!append(piece)) return nullptr;
            at = close + 1;
        }
        return out;
    }

    // Marks the parameter used through Parameters::use(). For an unknown name the budget is
    // charged before the message is built, and a spent budget gives nullptr with no message.
    const nlohmann::json* lookup(const std::string& name) {
        if (const nlohmann::json* v = params_.use(name)) return v;
        if (!chargeProblem()) return nullptr;
        std::string text = "unknown parameter ${" + name + "}";
        // Gathering the names and searching them for a close match is work for the wording alone,
        // so it is skipped when messages are not kept.
        if (!problems_.keeping()) {
            problems_.add(text);
            return nullptr;
        }
        std::vector<std::string> known = params_.names();
        if (known.empty()) {
            text += " (no parameters are given here)";
        } else {
            std::string hint = didYouMean(name, known);
            text += hint.empty() ? " (given: " + joinNames(known) + ")" : hint;
        }
        problems_.add(text);
        return nullptr;
    }

    // A problem found while putting parameters in costs the budget as much as the values a
    // message takes to make: a fragment used ten thousand times with a dozen unknown parameters
    // would otherwise spend seconds on describing one problem again and again.
    bool chargeProblem() { return charge(budget_, kProblemValues, problems_); }
    static constexpr std::size_t kProblemValues = 16;

    Parameters& params_;
    Problems& problems_;
    ExpansionBudget& budget_;
    bool tooDeep_ = false;
};

} // namespace

// The count is added even when it does not fit, so `values` stays over the limit and later calls
// fail too. Reaching the limit exactly still passes. `exceeded` is shared with chargeText(), so
// whichever limit is hit first is the one reported.
bool charge(ExpansionBudget& budget, std::size_t count, Problems& problems) {
    budget.values += count;
    if (budget.values <= content_limits::kMaxValues) return true;
    if (!budget.exceeded)
        problems.addLimit("the content grows beyond " + std::to_string(content_limits::kMaxValues) +
                          " values once its fragments are expanded");
    budget.exceeded = true;
    return false;
}

bool chargeText(ExpansionBudget& budget, std::size_t bytes, Problems& problems) {
    // Refuses at once when either limit has been passed, which also keeps the message below from
    // being repeated.
    if (budget.exceeded) return false;
    budget.textBytes += bytes;
    if (budget.textBytes <= content_limits::kMaxTextBytes) return true;
    problems.addLimit("the text made by putting parameters in grows beyond " +
                      std::to_string(content_limits::kMaxTextBytes >> 20) + " MB");
    budget.exceeded = true;
    return false;
}

// Lists and objects count as values themselves: [1, [2]] has 4.
std::size_t valueCount(const nlohmann::json& value) {
    Measure m;
    measure(value, 0, m);
    return m.count;
}

namespace {

// Counts strings that hold a "${", not the parameters in them: "${a}${b}" adds one, since it still
// becomes a single value.
void survey(const nlohmann::json& v, int depth, ValueShape& shape) {
    ++shape.count;
    shape.depth = std::max(shape.depth, depth);
    if (v.is_string()) {
        if (v.get_ref<const std::string&>().find("${") != std::string::npos) ++shape.placeholders;
    } else if (v.is_array() || v.is_object()) {
        for (const auto& item : v)
            survey(item, depth + 1, shape);
    }
}

} // namespace

ValueShape shapeOf(const nlohmann::json& value) {
    ValueShape shape;
    survey(value, 0, shape);
    return shape;
}

// Assumes the worst case, that each string with a placeholder turns into the largest parameter
// value, so a false may be given for a substitution that would have fitted.
bool substitutionFits(const ValueShape& value, int depth, const ValueShape& params,
                      const ExpansionBudget& budget) {
    if (budget.exceeded) return false;
    // A string that is one parameter becomes that parameter's value.
    const int deepest = depth + value.depth + (value.placeholders > 0 ? params.depth : 0);
    if (deepest > content_limits::kMaxValueDepth) return false;
    // The min() keeps the unsigned subtraction from wrapping when the budget is already past its
    // limit.
    const std::size_t room =
        content_limits::kMaxValues - std::min(budget.values, content_limits::kMaxValues);
    if (value.count > room) return false;
    // Dividing instead of multiplying avoids overflow, and the test for zero placeholders has to
    // come first. With room 100, a value of 10 and 3 placeholders, parameters of up to 30 values
    // fit: 10 + 3 * 30 = 100.
    return value.placeholders == 0 || params.count <= (room - value.count) / value.placeholders;
}

// Each call starts a new Substitution, so the depth message may come again in the next call, while
// the budget carries on.
nlohmann::json substitute(const nlohmann::json& value, Parameters& params, Problems& problems,
                          ExpansionBudget& budget, int depth, const std::string& keep) {
    return Substitution(params, problems, budget).value(value, depth, keep);
}

} // namespace eng
