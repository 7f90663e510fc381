// The settings a component type declares by field name, so that content can set them, the
// validator can check them and a copy of a template can point its references at the copy.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Component;

// A reference to a component of type T on an authored object. Only the object is stored;
// the component is looked up when used, so the reference dies with its object.
template <class T> struct CompRef { ObjectId object; };
// A list of such references; its entries are the objects.
template <class T> struct CompList : std::vector<ObjectId> {};

// One authored call: a public method of a component on a target object ("MainCanvas.onfuncbtn").
struct Call {
    Call() = default;
    Call(ObjectId target, std::string method, std::string arg = {})
        : target(target), method(std::move(method)), arg(std::move(arg)) {}

    ObjectId target;
    std::string method; // "Type.method"
    std::string arg;    // what the method is called with, for one that takes an argument
};

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Color,
    Enum,
    Object,        // ObjectId
    ObjectList,    // std::vector<ObjectId>
    Component,     // CompRef<T>, stored as an ObjectId
    ComponentList, // CompList<T>, a std::vector<ObjectId>
    Calls,         // std::vector<Call>
    Clip,          // std::string naming a sound clip
    Picture,       // std::string naming a picture
    Message,       // std::string naming a message of the catalogues (its key)
};

// Fields that point at objects: a copy of a tree points these into the copy.
constexpr bool isReference(FieldKind kind) {
    return kind == FieldKind::Object || kind == FieldKind::ObjectList ||
           kind == FieldKind::Component || kind == FieldKind::ComponentList ||
           kind == FieldKind::Calls;
}

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::string refType;                                 // Component / ComponentList: the type name
    std::vector<std::pair<std::string, int>> enumValues; // Enum: name -> value
    bool required = false; // the validator refuses content that leaves it unset
    // Int and Float: the values the validator accepts (Fields::range, Fields::above).
    double lowest = -1e300, highest = 1e300;
    bool aboveLowest = false; // lowest itself is refused
    std::function<void*(Component&)> address;
};

template <class C> class Fields {
  public:
    explicit Fields(std::vector<FieldInfo>& out) : out_(out) {}

    Fields& field(const char* name, bool C::*m) { return put(name, FieldKind::Bool, m); }
    Fields& field(const char* name, std::int32_t C::*m) { return put(name, FieldKind::Int, m); }
    Fields& field(const char* name, float C::*m) { return put(name, FieldKind::Float, m); }
    Fields& field(const char* name, std::string C::*m) { return put(name, FieldKind::String, m); }
    Fields& field(const char* name, Vec2 C::*m) { return put(name, FieldKind::Vec2, m); }
    Fields& field(const char* name, Vec3 C::*m) { return put(name, FieldKind::Vec3, m); }
    Fields& field(const char* name, Color C::*m) { return put(name, FieldKind::Color, m); }
    Fields& field(const char* name, ObjectId C::*m) { return put(name, FieldKind::Object, m); }
    Fields& field(const char* name, std::vector<ObjectId> C::*m) {
        return put(name, FieldKind::ObjectList, m);
    }
    Fields& field(const char* name, std::vector<Call> C::*m) {
        return put(name, FieldKind::Calls, m);
    }
    template <class T> Fields& field(const char* name, CompRef<T> C::*m) {
        putWith(name, FieldKind::Component,
                [m](Component& c) -> void* { return &(static_cast<C&>(c).*m).object; });
        out_.back().refType = T::kTypeName;
        return *this;
    }
    template <class T> Fields& field(const char* name, CompList<T> C::*m) {
        putWith(name, FieldKind::ComponentList, [m](Component& c) -> void* {
            return static_cast<std::vector<ObjectId>*>(&(static_cast<C&>(c).*m));
        });
        out_.back().refType = T::kTypeName;
        return *this;
    }
    Fields& clip(const char* name, std::string C::*m) { return put(name, FieldKind::Clip, m); }
    Fields& message(const char* name, std::string C::*m) {
        return put(name, FieldKind::Message, m);
    }
    Fields& picture(const char* name, std::string C::*m) {
        return put(name, FieldKind::Picture, m);
    }
    template <class E>
    Fields& enumeration(const char* name, E C::*m,
                        std::vector<std::pair<std::string, int>> values) {
        static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(std::int32_t));
        put(name, FieldKind::Enum, m);
        out_.back().enumValues = std::move(values);
        return *this;
    }
    // Marks the field declared last as one the content must set.
    Fields& required() {
        out_.back().required = true;
        return *this;
    }
    // Bounds the number the field declared last takes: from `lowest` to `highest` …
    Fields& range(double lowest, double highest) {
        out_.back().lowest = lowest;
        out_.back().highest = highest;
        return *this;
    }
    // … or above `lowest` (which is refused) up to `highest`.
    Fields& above(double lowest, double highest) {
        range(lowest, highest);
        out_.back().aboveLowest = true;
        return *this;
    }

  private:
    template <class M> Fields& put(const char* name, FieldKind kind, M C::*m) {
        return putWith(name, kind, [m](Component& c) -> void* { return &(static_cast<C&>(c).*m); });
    }
    Fields& putWith(const char* name, FieldKind kind, std::function<void*(Component&)> address) {
        FieldInfo f;
        f.name = name;
        f.kind = kind;
        f.address = std::move(address);
        out_.push_back(std::move(f));
        return *this;
    }
    std::vector<FieldInfo>& out_;
};

} // namespace eng
