// Methods a component publishes by name, for buttons bound in content and for delayed calls
// ("invoke waitforCartbag7 in 0.3 s"). A family of near-identical methods is one function bound
// once per member with its own argument.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;

class MethodTable {
  public:
    using Fn = std::function<void(Component&)>;

    template <class T> MethodTable& add(std::string name, void (T::*fn)()) {
        return addFn(std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); });
    }
    // Binds `fn(arg)` under `prefix + arg` for arg = first … last.
    template <class T>
    MethodTable& family(const std::string& prefix, int first, int last, void (T::*fn)(int)) {
        for (int n = first; n <= last; ++n)
            addFn(prefix + std::to_string(n),
                  [fn, n](Component& c) { (static_cast<T&>(c).*fn)(n); });
        return *this;
    }
    MethodTable& addFn(std::string name, Fn fn) {
        index_[name] = fns_.size();
        names_.push_back(std::move(name));
        fns_.push_back(std::move(fn));
        return *this;
    }

    const Fn* find(std::string_view name) const {
        auto it = index_.find(std::string(name));
        return it == index_.end() ? nullptr : &fns_[it->second];
    }
    const std::vector<std::string>& names() const { return names_; }

    static const MethodTable& empty() {
        static const MethodTable table;
        return table;
    }

  private:
    std::vector<std::string> names_;
    std::vector<Fn> fns_;
    std::unordered_map<std::string, std::size_t> index_;
};

} // namespace eng
