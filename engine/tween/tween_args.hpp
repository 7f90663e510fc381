// Named parameters of a tween call, with keys compared case-insensitively:
//
//   eng::scaleTo(icon, eng::TweenArgs()
//                          .set("scale", eng::Vec3{1.2f, 1.2f, 1})
//                          .set("time", 0.5f)
//                          .set("easeType", "easeInOutSine")
//                          .set("loopType", "pingPong"));
//
// A value is a number, true/false, a vector, a text, an object (kept as a weak handle), an ease
// or a loop mode; eases and loop modes may also be given by name.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/loop_type.hpp"

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Object;

class TweenValue {
  public:
    using Storage = std::variant<float, bool, Vec3, std::string, ObjectId, EaseType, LoopType>;

    TweenValue(float v) : v_(v) {}
    TweenValue(double v) : v_(static_cast<float>(v)) {}
    TweenValue(int v) : v_(static_cast<float>(v)) {}
    TweenValue(bool v) : v_(v) {}
    TweenValue(Vec3 v) : v_(v) {}
    TweenValue(std::string v) : v_(std::move(v)) {}
    TweenValue(std::string_view v) : v_(std::string(v)) {}
    TweenValue(const char* v) : v_(std::string(v)) {}
    TweenValue(ObjectId v) : v_(v) {}
    TweenValue(const Object& o);
    TweenValue(const Object* o); // null: no object
    TweenValue(EaseType v) : v_(v) {}
    TweenValue(LoopType v) : v_(v) {}

    template <class T> const T* as() const { return std::get_if<T>(&v_); }
    // "a number", "a text", … for messages about a value of the wrong kind.
    std::string_view kindName() const;

  private:
    Storage v_;
};

class TweenArgs {
  public:
    // Sets `key` (any case) to `value`, replacing an earlier value of the same key.
    TweenArgs& set(std::string_view key, TweenValue value);
    // The value of `key` (any case), or null.
    const TweenValue* find(std::string_view key) const;
    // Lower-cased key -> value.
    const std::map<std::string, TweenValue>& entries() const { return values_; }

  private:
    std::map<std::string, TweenValue> values_;
};

} // namespace eng
