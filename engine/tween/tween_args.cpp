/*
 * Stores call parameters under lower-cased keys and names a value's type for messages.
 */
#include "engine/tween/tween_args.hpp"

#include "engine/core/object.hpp"
#include "engine/tween/name_key.hpp"

namespace eng {

TweenValue::TweenValue(const Object& o) : v_(o.id()) {}
// Null still counts as "an object"; as a completion target it equals giving none.
TweenValue::TweenValue(const Object* o) : v_(o ? o->id() : ObjectId{}) {}

std::string_view TweenValue::kindName() const {
    static constexpr std::string_view kNames[] = {"a number",  "true/false", "a vector",   "a text",
                                                  "an object", "an ease",    "a loop mode"};
    // Checks the count only; the names must also follow the order of Storage.
    static_assert(std::size(kNames) == std::variant_size_v<Storage>);
    return kNames[v_.index()];
}

TweenArgs& TweenArgs::set(std::string_view key, TweenValue value) {
    values_.insert_or_assign(lowerAscii(key), std::move(value));
    return *this;
}

const TweenValue* TweenArgs::find(std::string_view key) const {
    auto it = values_.find(lowerAscii(key));
    return it == values_.end() ? nullptr : &it->second;
}

} // namespace eng
