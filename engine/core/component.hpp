// Component: behaviour and data attached to an Object. The frame loop calls its hooks; content
// sets its declared fields; buttons and delayed calls reach its published methods by name.
//
// Write a component as `class Foo : public eng::ComponentOf<Foo>` with
//   static constexpr const char* kTypeName = "Foo";
//   static void describe(eng::Fields<Foo>&);        // optional: authored settings
//   static const eng::MethodTable& methodTable();   // optional: methods callable by name
#pragma once

#include "engine/core/component_memory.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/method_table.hpp"
#include "engine/core/routine.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class Object;
class World;

class Component {
  public:
    Component() = default;
    // A copy takes the settings, never the owner or the lifecycle state.
    Component(const Component& other)
        : enabled(other.enabled), key_(other.key_), updates_(other.updates_), drawn_(other.drawn_),
          hooks_(other.hooks_), references_(other.references_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    static void* operator new(std::size_t size) { return component_memory::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        component_memory::give(block, size);
    }

    virtual std::string_view typeName() const = 0;
    // One address per concrete component type: Object::get<T> compares these instead of a
    // dynamic_cast, which costs most of a frame's lookups.
    virtual const void* typeKey() const = 0;
    // The same key read from the component itself: no virtual call (componentAs uses it).
    const void* storedTypeKey() const { return key_; }
    // Whether the type has per-frame work of its own (overrides update); the frame loop calls
    // only those.
    bool hasUpdate() const { return updates_; }
    // Whether the display list reads it (a type that declares `static constexpr bool kDrawn`).
    bool drawn() const { return drawn_; }
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual const std::vector<FieldInfo>& fields() const = 0;
    // The fields that hold references to objects (Object, Component, their lists, Calls).
    virtual const std::vector<const FieldInfo*>& referenceFields() const = 0;
    virtual const MethodTable& methods() const = 0;

    // Lifecycle, in the order the frame loop calls them.
    virtual void awake() {}     // when the object is created (or first activated)
    virtual void onEnable() {}  // each time it becomes active in the hierarchy
    virtual void onDisable() {} // each time it stops being active, and before removal
    virtual void start() {}     // before its first per-frame call
    virtual void update() {}    // every frame while active
    virtual void onDestroy() {} // when the object is removed at the end of a frame

    // Contacts and drags (the UI and contact systems call these).
    virtual void onContactBegin(Object& /*other*/) {}
    virtual bool handlesDrag() const { return false; }
    virtual void onBeginDrag() {}
    virtual void onDrag() {}
    virtual void onEndDrag() {}

    Object& object() const { return *owner_; }
    World& world() const;
    bool enabled = true;

    // Calls the published method `name` of this component after `seconds`; ends with the object.
    void invoke(std::string_view name, double seconds);
    // Starts a routine owned by this component's object; it runs to its first wait at once.
    void startRoutine(Routine routine);
    // The object behind an authored reference, or an error naming `what` when it is gone.
    Object& need(ObjectId ref, std::string_view what) const;
    template <class T> T& need(CompRef<T> ref, std::string_view what) const;

    // The lifecycle hooks the type has code in; the world skips calling the others.
    enum Hook : std::uint8_t {
        kAwake = 1,
        kOnEnable = 2,
        kOnDisable = 4,
        kStart = 8,
        kOnDestroy = 16,
        kAllHooks = 31,
    };
    bool hasHook(Hook hook) const { return (hooks_ & hook) != 0; }
    // Whether referenceFields() has any.
    bool hasReferences() const { return references_; }

  protected:
    const void* key_ = nullptr;      // set by ComponentOf
    bool updates_ = true;            // set by ComponentOf
    bool drawn_ = false;             // set by ComponentOf
    std::uint8_t hooks_ = kAllHooks; // set by ComponentOf
    bool references_ = true;         // set by ComponentOf

  private:
    friend class Object;
    friend class World;
    Object* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

template <class T> class ComponentOf : public Component {
  public:
    ComponentOf() {
        static_assert(alignof(T) <= alignof(std::max_align_t),
                      "kept component memory is not aligned further");
        key_ = staticTypeKey();
        updates_ = overrides(&T::update);
        if constexpr (requires { T::kDrawn; }) drawn_ = T::kDrawn;
        references_ = !referenceFieldInfo().empty();
        hooks_ = (overrides(&T::awake) ? kAwake : 0) | (overrides(&T::onEnable) ? kOnEnable : 0) |
                 (overrides(&T::onDisable) ? kOnDisable : 0) | (overrides(&T::start) ? kStart : 0) |
                 (overrides(&T::onDestroy) ? kOnDestroy : 0);
    }
    std::string_view typeName() const override { return T::kTypeName; }
    static const void* staticTypeKey() {
        static const char key = 0;
        return &key;
    }
    const void* typeKey() const override { return staticTypeKey(); }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    const std::vector<FieldInfo>& fields() const override { return fieldInfo(); }
    const std::vector<const FieldInfo*>& referenceFields() const override {
        return referenceFieldInfo();
    }
    const MethodTable& methods() const override {
        if constexpr (requires { T::methodTable(); })
            return T::methodTable();
        else
            return MethodTable::empty();
    }
    static const std::vector<FieldInfo>& fieldInfo() {
        static const std::vector<FieldInfo> info = [] {
            std::vector<FieldInfo> out;
            if constexpr (requires(Fields<T> & f) { T::describe(f); }) {
                Fields<T> f(out);
                T::describe(f);
            }
            return out;
        }();
        return info;
    }
    static const std::vector<const FieldInfo*>& referenceFieldInfo() {
        static const std::vector<const FieldInfo*> refs = [] {
            std::vector<const FieldInfo*> out;
            for (const FieldInfo& f : fieldInfo())
                if (isReference(f.kind)) out.push_back(&f);
            return out;
        }();
        return refs;
    }

  private:
    // Whether T (or a base between it and Component) defines the hook `m` names.
    template <class M> static constexpr bool overrides(M) {
        return !std::is_same_v<M, void (Component::*)()>;
    }
};

// `c` as a T, or null. Concrete component types match exactly (no component derives from
// another); any other T falls back to a dynamic_cast.
template <class T> T* componentAs(Component* c) {
    if constexpr (std::is_base_of_v<ComponentOf<T>, T>)
        return c->storedTypeKey() == ComponentOf<T>::staticTypeKey() ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
template <class T> const T* componentAs(const Component* c) {
    return componentAs<T>(const_cast<Component*>(c));
}

} // namespace eng
