// Methods a component publishes by name, for buttons bound in content and for delayed calls
// ("invoke land7 in 0.3 s"). A family of near-identical methods is one function bound
// once per member with its own argument. A method may take one authored argument (a call's
// "arg"): a whole number or a text; the content loader checks that each call gives what its
// method takes, so a handler reads its argument instead of asking which control was pressed.
#pragma once

#include "engine/core/error.hpp"
#include "engine/core/invariant.hpp"

#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;

// What a published method takes from its call.
enum class Takes : std::uint8_t { Nothing, Number, Text };

class MethodTable {
  public:
    using Fn = std::function<void(Component&, std::string_view arg)>;

    template <class T> MethodTable& add(std::string name, void (T::*fn)()) {
        return put(std::move(name), Takes::Nothing,
                   [fn](Component& c, std::string_view) { (static_cast<T&>(c).*fn)(); });
    }
    template <class T> MethodTable& add(std::string name, void (T::*fn)(int)) {
        return put(std::move(name), Takes::Number, [fn](Component& c, std::string_view arg) {
            (static_cast<T&>(c).*fn)(numberArgument(arg));
        });
    }
    template <class T> MethodTable& add(std::string name, void (T::*fn)(std::string_view)) {
        return put(std::move(name), Takes::Text,
                   [fn](Component& c, std::string_view arg) { (static_cast<T&>(c).*fn)(arg); });
    }
    // Binds `fn(arg)` under `prefix + arg` for arg = first … last.
    template <class T>
    MethodTable& family(const std::string& prefix, int first, int last, void (T::*fn)(int)) {
        for (int n = first; n <= last; ++n)
            addFn(prefix + std::to_string(n),
                  [fn, n](Component& c) { (static_cast<T&>(c).*fn)(n); });
        return *this;
    }
    // Marks the method added last as one that takes away what its control stands on (a close
    // control, the "no" of a question): a player looking for a way back finds it by this.
    MethodTable& dismissing() {
        ENG_INVARIANT(!dismissing_.empty(), "dismissing() follows the method it marks");
        dismissing_.back() = true;
        return *this;
    }
    bool dismisses(std::string_view name) const {
        auto it = index_.find(std::string(name));
        return it != index_.end() && dismissing_[it->second];
    }
    MethodTable& addFn(std::string name, std::function<void(Component&)> fn) {
        return put(std::move(name), Takes::Nothing,
                   [fn = std::move(fn)](Component& c, std::string_view) { fn(c); });
    }

    const Fn* find(std::string_view name) const {
        auto it = index_.find(std::string(name));
        return it == index_.end() ? nullptr : &fns_[it->second];
    }
    // What the named method takes; Nothing for a name it does not publish.
    Takes takes(std::string_view name) const {
        auto it = index_.find(std::string(name));
        return it == index_.end() ? Takes::Nothing : takes_[it->second];
    }
    const std::vector<std::string>& names() const { return names_; }

    static const MethodTable& empty() {
        static const MethodTable table;
        return table;
    }

    // A call's number argument; a call without one (a delayed call by name) fails here.
    static int numberArgument(std::string_view arg) {
        int value = 0;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), value);
        if (arg.empty() || ec != std::errc() || end != arg.data() + arg.size())
            fail("expected a whole number as the call's argument, got \"" + std::string(arg) +
                 "\"");
        return value;
    }

  private:
    MethodTable& put(std::string name, Takes takes, Fn fn) {
        ENG_INVARIANT(!index_.count(name), "a method is published once under each name");
        index_[name] = fns_.size();
        names_.push_back(std::move(name));
        fns_.push_back(std::move(fn));
        takes_.push_back(takes);
        dismissing_.push_back(false);
        return *this;
    }

    std::vector<std::string> names_;
    std::vector<Fn> fns_;
    std::vector<Takes> takes_;
    std::vector<bool> dismissing_;
    std::unordered_map<std::string, std::size_t> index_;
};

} // namespace eng
