// Parameters of a fragment instance ("use" with "with" / "repeat") and putting them into the
// fragment's strings:
//   "${name}"          exactly one parameter: its value with its own type (a number stays one);
//   "Stripe${i}"       inside longer text: its text (numbers and true/false as written).
// An unknown parameter or an unclosed "${" is a problem. Inside a list pattern
// {"pattern": "Row/item${N}", "var": "N", …} the pattern's own variable is left for the
// pattern to fill.
#pragma once

#include "engine/content/problems.hpp"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Parameters {
  public:
    Parameters() = default; // a template file: no parameters
    explicit Parameters(nlohmann::json values) : own_(std::move(values)) {}
    // The parameters of `base` (a use's "with", which must outlive these) with those of `own`
    // put over them (one set of a repeat): a repeat does not copy "with" for every set.
    Parameters(const nlohmann::json& base, nlohmann::json own)
        : base_(&base), own_(std::move(own)) {}

    // The value of `name`, marking it used; null when there is no such parameter.
    const nlohmann::json* use(std::string_view name);
    // Every name, in order.
    std::vector<std::string> names() const;
    const std::set<std::string, std::less<>>& used() const { return used_; }
    bool empty() const { return own_.empty() && (!base_ || base_->empty()); }
    // Calls `visit` with every value (a value put over another is visited with it).
    template <class Visit> void visitValues(Visit visit) const {
        for (const auto& v : own_)
            visit(v);
        if (base_)
            for (const auto& v : *base_)
                visit(v);
    }

  private:
    const nlohmann::json* base_ = nullptr;
    nlohmann::json own_ = nlohmann::json::object();
    std::set<std::string, std::less<>> used_;
};

// How much expanding has made so far, against content_limits::kMaxValues and kMaxTextBytes for
// the whole content.
struct ExpansionBudget {
    std::size_t values = 0;
    std::size_t textBytes = 0;
    bool exceeded = false;
};

// Charges `count` more values to the budget; false (said once) when it runs out.
bool charge(ExpansionBudget& budget, std::size_t count, Problems& problems);
// Charges `bytes` more text, before it is made; false (said once) when it runs out.
bool chargeText(ExpansionBudget& budget, std::size_t bytes, Problems& problems);
// The number of values in `value`, itself included.
std::size_t valueCount(const nlohmann::json& value);

// A copy of `value` with every parameter put in; problems go to the current place. Values
// deeper than content_limits::kMaxValueDepth, or beyond the budget, become null (said once).
// `depth` is the level `value` sits at inside the key being expanded, and `keep` the variable
// of a list pattern around it, left as written.
nlohmann::json substitute(const nlohmann::json& value, Parameters& params, Problems& problems,
                          ExpansionBudget& budget, int depth = 0, const std::string& keep = {});

// The size of a value as written: its values (itself included), its deepest level below it, and
// its strings with a "${" in them.
struct ValueShape {
    std::size_t count = 0;
    int depth = 0;
    std::size_t placeholders = 0;
};
ValueShape shapeOf(const nlohmann::json& value);

// Whether substituting a value of shape `value` at `depth`, with parameters whose largest
// value has shape `params`, can neither run out of budget nor nest too deep: then it may be
// substituted piece by piece, or, with no placeholders, shared as it is.
bool substitutionFits(const ValueShape& value, int depth, const ValueShape& params,
                      const ExpansionBudget& budget);

// The text a value takes inside a longer string; false when it has none (lists, objects, null).
bool valueAsText(const nlohmann::json& value, std::string& out);

} // namespace eng
