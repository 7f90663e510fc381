// World: the object forest, templates, the frame loop, delayed calls and routines.
//
// One frame (step):
//   1. input events: pointer presses, moves and releases are hit-tested and delivered to
//      buttons and drag handlers; key presses are noted for keyDown() in this frame;
//   2. first-frame callbacks (start) of components that have not started yet, also of those
//      created during this phase;
//   3. per-frame callbacks (update) in tree order, roots first, parents before children;
//   4. contact-begin notifications;
//   5. due delayed calls and routine resumptions, earliest first;
//   6. removals asked for during the frame.
// Creation callbacks (awake, then onEnable) run at once when an object is made or first
// activated, after its whole tree has been copied. Every callback is guarded: an exception
// logs "error <object path>: <Type>.<callback>: <reason>" and the frame goes on.
//
// Templates are objects kept outside the scene: they are never updated or drawn, only copied.
#pragma once

#include "engine/core/error.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/object_store.hpp"
#include "engine/core/routine.hpp"
#include "engine/platform/link_gate.hpp"
#include "engine/platform/services.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class InputSystem;
class ContactSystem;

class World {
  public:
    explicit World(Services& services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Services& services() { return services_; }
    Log& log() { return *services_.log; }
    // The one way out of the game: every link a component opens goes through its guard.
    LinkGate& links() { return links_; }
    InputSystem& input() { return *input_; }
    const InputSystem& input() const { return *input_; }
    ContactSystem& contacts() { return *contacts_; }

    // The size content is authored for, and the size of the screen it is shown on, in the
    // same content pixels: as tall and wider, or as wide and taller (engine/ui/screen_fit.hpp).
    // The camera keeps the authored pixels per world unit; canvases cover the whole screen.
    Vec2 designSize() const { return {1280, 720}; }
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 s) { screenSize_ = s; }
    // What controls at the screen's edges keep clear of (a notch, rounded corners).
    Insets safeInsets() const { return safeInsets_; }
    void setSafeInsets(Insets i) { safeInsets_ = i; }
    // Gentle motion: the system (a host reads its setting) or the player (the game's own
    // switch) asked for less movement; what would pulse, shake or punch fades instead.
    bool reducedMotion() const { return reducedMotion_ || systemReducedMotion_; }
    void setReducedMotion(bool on) { reducedMotion_ = on; }
    void setSystemReducedMotion(bool on) { systemReducedMotion_ = on; }

    // Objects.
    Object* get(ObjectId id) const; // null once the object has been removed
    bool alive(ObjectId id) const { return get(id) != nullptr; }
    // A new empty object. In the scene unless `asTemplate`; under `parent` when given.
    Object& create(std::string name, Object* parent = nullptr, bool asTemplate = false);
    // A deep copy of `source` at the top level of the scene keeping its placement, named
    // `source.name + "(Clone)"`; references inside the copied tree point into the copy.
    Object& instantiate(const Object& source);
    // The same, placed at a world position with no rotation.
    Object& instantiate(const Object& source, Vec3 worldPosition);
    // The same, made a child of `parent` keeping its world placement.
    Object& instantiate(const Object& source, Vec3 worldPosition, Object& parent);
    // Moves `child` under `parent` (null: top level), keeping its world placement if asked.
    void setParent(Object& child, Object* parent, bool keepWorldPlacement = true);
    // Removes the object and its subtree at the end of the frame. Asking twice removes once.
    void remove(Object& object);
    // Removes every top-level scene object not kept alive, then copies each child of `scene`
    // in as a top-level object, as-is (exact names, no "(Clone)").
    void loadScene(const Object& scene);
    // Copies the template trees `roots` of `content`, another world, in as templates of this
    // one, as-is and in that order, and returns the copies; references between them point at
    // the copies. Content loaded once serves many worlds this way.
    std::vector<Object*> copyTemplatesFrom(const World& content,
                                           const std::vector<const Object*>& roots);

    const std::vector<Object*>& roots() const { return sceneRoots_; }
    const std::vector<Object*>& templateRoots() const { return templateRoots_; }
    // Top-level template by name, or null.
    Object* findTemplate(std::string_view name) const;

    // The first live object in tree order that is active in the hierarchy and carries an
    // enabled T; null when there is none.
    template <class T> T* findFirst() const {
        T* found = nullptr;
        visitActive([&](Object& o) {
            if (found || o.removalPending()) return;
            for (auto& c : o.components())
                if (T* t = componentAs<T>(c.get()); t && t->enabled) {
                    found = t;
                    return;
                }
        });
        return found;
    }
    // Class-wide registration slot of a component type ("the registered navigator").
    ObjectId& registered(std::type_index type) { return registry_[type]; }

    // Frame loop.
    void step(double dt);
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    std::uint64_t frameCount() const { return frame_; }

    // Delayed calls and routines (Component::invoke / startRoutine go through these).
    void invoke(Component& target, std::string_view method, double seconds);
    void startRoutine(Component& owner, Routine routine);
    std::size_t pendingTimers() const { return timers_.size(); }

    // Runs `fn` as the callback `what` of `component`, turning a failure into an error line.
    template <class F> void guard(Component& component, std::string_view what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            reportError(component.object(), component.typeName(), what, e.what());
        }
    }
    void reportError(const Object& object, std::string_view type, std::string_view what,
                     std::string_view reason);
    // Calls an authored "Type.method" on `target`; an error line when it cannot.
    void call(const Call& call);

    // Visits live scene objects active in the hierarchy, in tree (draw) order.
    void visitActive(const std::function<void(Object&)>& fn) const;

  private:
    friend class Object;
    struct Timer {
        double due;
        std::uint64_t order;
        ObjectId owner;
        Component* component; // valid while owner lives
        std::string method;   // delayed call, or empty for a routine
        Routine::Handle routine;
    };

    Object& allocate(std::string name);
    Object& copyIntoScene(const Object& source, const Vec3* worldPosition, Object* parent);
    // Source -> copy while one copy is made, kept on the sources themselves (no map to build);
    // cleared when it goes. The sources, in tree order, are listed from `first` on in the
    // world's reused list, and the copied components with reference fields from
    // `firstReferrer` on in another.
    struct CopyMap {
        std::vector<const Object*>& sources;
        std::vector<Component*>& referrers;
        std::size_t first, firstReferrer;
        CopyMap(std::vector<const Object*>& sourceList, std::vector<Component*>& referrerList)
            : sources(sourceList), referrers(referrerList), first(sourceList.size()),
              firstReferrer(referrerList.size()) {}
        CopyMap(const CopyMap&) = delete;
        CopyMap& operator=(const CopyMap&) = delete;
        ~CopyMap();
    };
    Object& copyTree(const Object& source, Object* parent, CopyMap& map);
    // `from` is the world the copy's sources are in.
    void remapReferences(const CopyMap& map, const World& from);
    Object& copyAndRemap(const Object& source);
    void attachToScene(Object& object); // awake + enable for a newly made active tree
    void wakeComponent(Component& c);
    static void markInScene(Object& o, bool inScene);
    bool queuedForRemoval(const Object& o) const;
    void markRemoval(Object& o, bool pending);
    void awakeTree(Object& o);
    template <class F> void forEachChildAsItStands(const Object& o, F&& visit);
    void activationChanged(Object& o, bool nowActive);
    void runStarts();
    // The update pass (world_update.cpp).
    void runUpdates();
    void treeChanging();
    void planUpdates();
    void planTree(Object& o);
    void leavePlan();
    void finishWalk(std::size_t next);
    bool runOwnUpdates(Object& o, std::size_t from);
    void updateTree(Object* o, std::size_t depth);
    void walkChildren(Object* o, std::size_t depth);
    void walkChildrenFrom(Object* o, std::size_t depth, std::size_t from);
    void runTimers();
    void runRemovals();
    void resume(Timer& t);
    void destroyTree(Object& o);
    void retireSubtree(Object& o);
    void detach(Object& o);

    Services& services_;
    LinkGate links_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<ContactSystem> contacts_;
    Vec2 screenSize_{1280, 720};
    Insets safeInsets_{};
    bool reducedMotion_ = false;
    bool systemReducedMotion_ = false;
    ObjectStore objects_;
    std::vector<Object*> sceneRoots_;
    std::vector<Object*> templateRoots_;
    std::vector<ObjectId> pendingStart_;
    std::vector<ObjectId> startBatch_, startsWaiting_; // runStarts' own lists, reused
    std::vector<ObjectId> pendingRemoval_;
    std::vector<Timer> timers_;
    // The per-frame pass walks each child list as it stood when the walk reached it; these
    // hold those lists, one per depth, reused from frame to frame.
    std::vector<std::vector<Object*>> updateLists_;
    // The components with an update in the order the walk reaches them, worked out again only
    // after the tree changed (a child list, an active flag, a component with an update
    // joining), which marks it stale. A change during the pass leaves the plan at the
    // component whose update made it (see world_update.cpp); `planPath_` and `resumeAt_` are
    // where the walk then stands.
    struct PlannedUpdate {
        Component* component;
        std::size_t index; // in its object's components
    };
    std::vector<PlannedUpdate> updatePlan_;
    bool planStale_ = true;
    Object* planCurrent_ = nullptr;
    bool planLeft_ = false;
    std::vector<Object*> planPath_;
    std::vector<std::size_t> resumeAt_;
    // Reused lists of the copy, wake and removal passes. The wake and removal passes take child
    // lists as they stand when they reach them, on `walkStack_` one above the other.
    std::vector<const Object*> copySources_;
    std::vector<Component*> copyReferrers_;
    std::vector<Object*> walkStack_;
    std::vector<Object*> removedObjects_;
    std::unordered_map<std::type_index, ObjectId> registry_;
    double time_ = 0;
    float deltaTime_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t timerOrder_ = 0;
};

// Class-wide accessor of a registered one-per-game component (navigator, sound manager, …):
// the registered one while it lives, otherwise the first live active one, which is then
// registered and kept alive across scene loads. With none at all it fails.
template <class T> T& registeredInstance(World& world) {
    ObjectId& slot = world.registered(typeid(T));
    if (Object* o = world.get(slot))
        if (T* t = o->get<T>()) return *t;
    T* found = world.findFirst<T>();
    if (!found) fail(std::string("no live ") + T::kTypeName + " to find");
    slot = found->object().id();
    found->object().setKeepAlive();
    return *found;
}

// The registration step of a one-per-game component when it is created: registers `self` if
// nothing live is registered, otherwise removes `self`'s object if it is not the registered one.
// Returns true when `self` is (now) the registered one.
template <class T> bool registerOrRemoveDuplicate(T& self) {
    World& world = self.world();
    ObjectId& slot = world.registered(typeid(T));
    Object* current = world.get(slot);
    if (!current || !current->template get<T>()) {
        slot = self.object().id();
        self.object().setKeepAlive();
        return true;
    }
    if (current != &self.object()) {
        world.remove(self.object());
        return false;
    }
    return true;
}

} // namespace eng
