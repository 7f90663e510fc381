// The world's rules: copies, handles, deferred removal, frame order, routines, delayed calls and
// contained failures.
#include "engine/core/world.hpp"
#include "tests/support/log_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Records every callback in one shared journal, so tests can check the order across objects.
struct Probe : ComponentOf<Probe> {
    static constexpr const char* kTypeName = "Probe";
    static inline std::vector<std::string>* journal = nullptr;
    // The two id fields, one single and one in a vector, are what the copy test expects to find
    // pointing into the copied tree.
    static void describe(Fields<Probe>& f) {
        f.field("tag", &Probe::tag).field("buddy", &Probe::buddy).field("friends", &Probe::friends);
    }
    // Delayed calls find their targets by these names. The family binds tick1 to tick3 to one
    // method and passes it the number, so invoking "tick2" runs tick(2), which notes "tick2".
    static const MethodTable& methodTable() {
        static const MethodTable t =
            MethodTable().add("ping", &Probe::ping).family("tick", 1, 3, &Probe::tick);
        return t;
    }
    Probe() = default;
    explicit Probe(std::string t) : tag(std::move(t)) {}
    std::string tag;
    ObjectId buddy;
    std::vector<ObjectId> friends;
    // Both flags are read afresh in each update, so a test can set them on a component that is
    // already in the world.
    bool failInUpdate = false;
    bool removeSelfInUpdate = false;

    // Lines start with the tag, not the object's name, and nothing is written while no journal is
    // set.
    void note(const std::string& what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override {
        // The failure comes before the note and the removal, so it is the first thing a failing
        // update does.
        if (failInUpdate) fail("buddy is missing");
        note("update");
        if (removeSelfInUpdate) {
            // Removal is put off to the end of the frame, which is why object() and world() may
            // still be used below. For an object and tag both called A the next note reads "A:A
            // still here".
            world().remove(object());
            // The object stays usable for the rest of the frame.
            note(object().name + (world().alive(object().id()) ? " still here" : " gone"));
        }
    }
    void onDestroy() override { note("destroy"); }
    void ping() { note("ping"); }
    void tick(int n) { note("tick" + std::to_string(n)); }
};

// Gives each test its own world, log and journal. Members are destroyed in reverse order, so the
// journal goes before the world does.
class WorldTest : public ::testing::Test {
  protected:
    WorldTest() {
        // The world is already built when the log is set here, so the tests that read log.lines
        // rely on the world seeing this later change to services.
        services.log = &log;
        Probe::journal = &journal;
    }
    // Runs before any member is destroyed, so a probe that still calls back while the world is
    // torn down finds no journal instead of a dead vector.
    ~WorldTest() override { Probe::journal = nullptr; }

    // The name serves as both object name and tag. The tag goes in through the constructor because
    // awake can run inside add, and a tag set afterwards would be missing from the awake line.
    Object& probe(const std::string& name, Object* parent = nullptr, bool asTemplate = false) {
        Object& o = world.create(name, parent, asTemplate);
        o.add<Probe>(name);
        return o;
    }
    void frame() { world.step(1.0 / 60.0); }

    eng::test::LogLines log;
    Services services;
    World world{services};
    std::vector<std::string> journal;
};

TEST_F(WorldTest, CopyIsNamedCloneAndItsReferencesPointIntoTheCopy) {
    Object& tmpl = probe("Shelf", nullptr, true);
    Object& item = probe("Item", &tmpl);
    Object& outside = probe("Outside", nullptr, true);
    tmpl.get<Probe>()->buddy = item.id();
    // One friend lies inside the copied tree and one outside, so the same list shows both a
    // reference that is redirected and one that is kept.
    tmpl.get<Probe>()->friends = {item.id(), outside.id()};

    Object& copy = world.instantiate(tmpl);
    EXPECT_EQ(copy.name, "Shelf(Clone)");
    // Stops the test here when the count is wrong, since the next line reads the first child
    // without a check.
    ASSERT_EQ(copy.childCount(), 1u);
    Object* copiedItem = copy.children()[0];
    EXPECT_EQ(copiedItem->name, "Item"); // only the root carries the suffix
    EXPECT_EQ(copy.get<Probe>()->buddy, copiedItem->id());
    EXPECT_EQ(copy.get<Probe>()->friends[0], copiedItem->id());
    EXPECT_EQ(copy.get<Probe>()->friends[1], outside.id()); // outside the copied tree: unchanged
    EXPECT_TRUE(copy.inScene());
    EXPECT_FALSE(tmpl.inScene());

    copy.name = tmpl.name; // a screen copy takes its template's exact name
    EXPECT_EQ(copy.name, "Shelf");
}

TEST_F(WorldTest, CopyAtWorldPositionUnderParentKeepsThatWorldPosition) {
    Object& tmpl = world.create("Good", nullptr, true);
    tmpl.localEuler = {0, 0, 30};
    Object& cart = world.create("Cart");
    cart.setLocalPosition({2, 1, 0});
    cart.localScale = {0.5f, 0.5f, 1};
    // The cart sits at (2, 1) with half scale, so the copy needs a local position of (-9, -8):
    // (-2.5 - 2) / 0.5 and (-3 - 1) / 0.5. Likewise its local scale must be 1 / 0.5 = 2, and the
    // template's 30 degree turn is not taken over.
    Object& copy = world.instantiate(tmpl, {-2.5f, -3, 0}, cart);
    EXPECT_EQ(copy.parent(), &cart);
    EXPECT_NEAR(copy.worldPosition().x, -2.5f, 1e-5);
    EXPECT_NEAR(copy.worldPosition().y, -3.0f, 1e-5);
    EXPECT_FLOAT_EQ(copy.worldEuler().z, 0);  // no rotation
    EXPECT_FLOAT_EQ(copy.localScale.x, 2.0f); // world scale kept under the half-size parent
}

TEST_F(WorldTest, RemovalWaitsForTheEndOfTheFrameAndHandlesThenFail) {
    Object& a = probe("A");
    a.get<Probe>()->removeSelfInUpdate = true;
    Object& b = probe("B");
    ObjectId aId = a.id(), bId = b.id();
    frame();
    // Both awakes come first, then both starts, then the updates. A's destroy line stands after
    // B's update although A asked for its removal earlier in the frame.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A:awake", "B:awake", "A:start", "B:start", "A:update",
                                        "A:A still here", "B:update", "A:destroy"}));
    EXPECT_FALSE(world.alive(aId));
    EXPECT_EQ(world.get(aId), nullptr);
    EXPECT_TRUE(world.alive(bId));
    // A reused slot does not bring the old handle back to life.
    Object& c = world.create("C");
    // Old and new handle share an index, so a lookup by index alone would hand out C for A's old
    // id.
    EXPECT_EQ(c.id().index, aId.index);
    EXPECT_EQ(world.get(aId), nullptr);
}

TEST_F(WorldTest, RemovingTwiceRemovesOnceAndRemovingAParentRemovesItsChildren) {
    Object& parent = probe("P");
    Object& child = probe("C", &parent);
    ObjectId childId = child.id();
    world.remove(parent);
    world.remove(parent);
    // The child is already covered by its parent's removal. Asking for it separately must not
    // bring a second destroy callback.
    world.remove(child);
    frame();
    EXPECT_FALSE(world.alive(childId));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "P:destroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "C:destroy"), 1);
}

TEST_F(WorldTest, FirstFrameCallbacksComeBeforeTheFirstUpdateAndInactiveObjectsWait) {
    Object& sleeper = world.create("S");
    // Switched off before the probe is added, so the add has no active object to wake.
    sleeper.setActive(false);
    sleeper.add<Probe>("S");
    Object& parked = world.create("Parked");
    parked.setActive(false);
    // This object is itself active and is held back only by its parent.
    probe("Late", &parked);
    frame();
    // The streamed text is evaluated only when the check fails, and then the journal has at least
    // one line, so reading journal[0] is in range.
    EXPECT_TRUE(journal.empty()) << journal[0];
    sleeper.setActive(true); // first activation wakes it
    frame();
    // Parked is still off, so "Late" must not show up here either.
    EXPECT_EQ(journal, (std::vector<std::string>{"S:awake", "S:start", "S:update"}));
}

TEST_F(WorldTest, AFailingCallbackIsLoggedWithItsPathAndTheFrameGoesOn) {
    Object& screen = world.create("Screen");
    Object& bad = probe("Bad", &screen);
    bad.get<Probe>()->failInUpdate = true;
    // Created after Bad under the same parent, so its updates come after the failure in each
    // frame. Two frames must therefore still give two "Good:update" lines.
    probe("Good", &screen);
    frame();
    frame();
    ASSERT_FALSE(log.lines.empty());
    // The logged line is built from the object's path, the type and callback, and the text given
    // to fail.
    EXPECT_EQ(log.lines[0], "error Screen/Bad: Probe.update: buddy is missing");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Good:update"), 2);
}

TEST_F(WorldTest, FindFirstSkipsInactiveAndRemovedObjects) {
    Object& a = probe("A");
    Object& b = probe("B");
    Object& c = probe("C");
    a.setActive(false);
    world.remove(b);
    // No frame has run since the removal, so B is only waiting to go, yet it must already be
    // passed over just like the inactive A.
    EXPECT_EQ(world.findFirst<Probe>(), c.get<Probe>());
}

// The coroutine keeps a reference to the probe, not a copy, so it must not be resumed once the
// component is gone. The world ends it together with its object, as a later test checks.
Routine twoSteps(Probe& p) {
    p.note("step1");
    co_await wait(1.5);
    p.note("step2");
    co_await wait(1.0);
    p.note("step3");
}

TEST_F(WorldTest, RoutineRunsToItsFirstWaitAtOnceThenResumesOnTime) {
    Object& o = probe("R");
    frame();
    journal.clear();
    o.get<Probe>()->startRoutine(twoSteps(*o.get<Probe>()));
    // No frame has run since the start, so step1 can only come from startRoutine itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"R:step1"}));
    double started = world.time();
    std::vector<double> resumedAfter;
    // Steps through three seconds, past both waits of 1.5 + 1.0 = 2.5 s, and takes the world time
    // right after the frame in which a step was noted.
    while (world.time() < started + 3.0) {
        std::size_t before = journal.size();
        frame();
        for (std::size_t i = before; i < journal.size(); ++i)
            if (journal[i] == "R:step2" || journal[i] == "R:step3")
                resumedAfter.push_back(world.time() - started);
    }
    ASSERT_EQ(resumedAfter.size(), 2u);
    EXPECT_NEAR(resumedAfter[0], 1.5, 1.0 / 60 + 1e-9); // the first frame at or after 1.5 s
    EXPECT_GE(resumedAfter[0], 1.5 - 1e-9);
    // The second wait counts from the actual resume, not from the ideal time. Each wait can end up
    // to one frame late, so two frames of lateness are allowed here against one above.
    EXPECT_NEAR(resumedAfter[1], 2.5, 2.0 / 60 + 1e-9);
    EXPECT_EQ(world.pendingTimers(), 0u);
}

TEST_F(WorldTest, RoutinesAndDelayedCallsEndWithTheirObject) {
    Object& o = probe("Doomed");
    frame();
    // This reference is good only until the removal takes effect, and it is not used after that
    // frame.
    Probe& p = *o.get<Probe>();
    p.startRoutine(twoSteps(p));
    p.invoke("ping", 0.3);
    world.remove(o);
    frame();
    // Both the waiting routine and the delayed ping must be dropped in the frame of the removal,
    // not left until they fall due.
    EXPECT_EQ(world.pendingTimers(), 0u);
    // 200 frames are about 3.3 s, well past the ping at 0.3 s and the routine's second step at 1.5
    // s, so a timer that survived would have shown itself.
    for (int i = 0; i < 200; ++i)
        frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Doomed:step2"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Doomed:ping"), 0);
}

TEST_F(WorldTest, DelayedCallsByNameIncludingABoundFamily) {
    Object& o = probe("D");
    frame();
    Probe& p = *o.get<Probe>();
    // tick2 and tick3 share a due time, so their order in the journal must be the order of the
    // calls, while ping overtakes both because it is due sooner.
    p.invoke("tick2", 0.3);
    p.invoke("ping", 0.1);
    p.invoke("tick3", 0.3);
    // An unknown name must not throw or disturb the other calls. It ends up as a single error line
    // in the log.
    p.invoke("nosuch", 0.0);
    journal.clear();
    // 30 frames are half a second, enough for the longest delay of 0.3 s.
    for (int i = 0; i < 30; ++i)
        frame();
    std::erase(journal, "D:update");
    EXPECT_EQ(journal, (std::vector<std::string>{"D:ping", "D:tick2", "D:tick3"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "error D: Probe.invoke: no method named nosuch");
}

// A component meant to exist once per world. It keeps the result of the registration, which is
// false for a duplicate.
struct Solo : ComponentOf<Solo> {
    static constexpr const char* kTypeName = "Solo";
    bool registered = false;
    void awake() override { registered = registerOrRemoveDuplicate(*this); }
};

TEST_F(WorldTest, ASecondRegisteredInstanceRemovesItselfAndTheFirstStays) {
    Object& first = world.create("First");
    Solo& one = first.add<Solo>();
    Object& second = world.create("Second");
    Solo& two = second.add<Solo>();
    ObjectId secondId = second.id();
    // Readable without running a frame because awake already ran inside add. It must be read
    // before the frame below, which destroys the second object.
    EXPECT_TRUE(one.registered);
    EXPECT_FALSE(two.registered);
    frame();
    EXPECT_FALSE(world.alive(secondId));
    EXPECT_EQ(&registeredInstance<Solo>(world), &one);
    // Nothing in this test asks for the first object to be kept alive, so this comes from the
    // registration.
    EXPECT_TRUE(first.keepAlive());
}

TEST_F(WorldTest, AccessorFindsTheNextLiveOneAfterTheRegisteredOneIsRemovedAndFailsWithNone) {
    Object& a = world.create("A");
    a.add<Solo>();
    EXPECT_EQ(&registeredInstance<Solo>(world).object(), &a);
    world.remove(a);
    frame();
    // No Solo exists at this point, and the accessor reports that by throwing instead of returning
    // a stale reference to the removed one.
    EXPECT_THROW(registeredInstance<Solo>(world), CallbackError);
    Object& b = world.create("B");
    Solo& later = b.add<Solo>();
    EXPECT_EQ(&registeredInstance<Solo>(world), &later);
}

TEST_F(WorldTest, LoadSceneKeepsKeptAliveRootsAndCopiesTheSceneWithExactNames) {
    Object& boot = world.create("Boot", nullptr, true);
    probe("Navigator", &boot);
    probe("Music", &boot);
    Object& stays = world.create("Stays");
    stays.setKeepAlive();
    Object& goes = world.create("Goes");
    ObjectId goesId = goes.id();
    // The template's children become top-level objects, without the "(Clone)" suffix, and Boot
    // itself does not appear among the roots. Goes, which is not kept alive, is gone after the
    // next frame.
    world.loadScene(boot);
    frame();
    std::vector<std::string> names;
    for (Object* r : world.roots())
        names.push_back(r->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Stays", "Navigator", "Music"}));
    EXPECT_FALSE(world.alive(goesId));
}

// One lookup from Root and the name of the object it should end at.
struct PathCase {
    const char* path;
    const char* expected; // null: not found
};

TEST_F(WorldTest, FindFollowsPathsWhoseNamesContainSlashes) {
    Object& root = world.create("Root");
    Object& stores = world.create("Stores", &root);
    world.create("shoesStorebtn", &stores);
    Object& sd = world.create("shoes/dressStorebtn", &stores);
    world.create("Sign", &sd);
    // Splitting at every slash would look for a child called "shoes" and miss
    // "shoes/dressStorebtn". The reverse matters too: "Stores/shoes" is only the beginning of a
    // name and must find nothing.
    const PathCase cases[] = {
        {".", "Root"},
        {"Stores", "Stores"},
        {"Stores/shoesStorebtn", "shoesStorebtn"},
        {"Stores/shoes/dressStorebtn", "shoes/dressStorebtn"},
        {"Stores/shoes/dressStorebtn/Sign", "Sign"},
        {"Stores/shoes", nullptr},
        {"Stores/nothing", nullptr},
    };
    for (const auto& c : cases) {
        Object* found = root.find(c.path);
        if (!c.expected)
            EXPECT_EQ(found, nullptr) << c.path;
        else
            EXPECT_TRUE(found && found->name == c.expected) << c.path;
    }
}

} // namespace

namespace {

TEST_F(WorldTest, AComponentSwitchedOffAtFirstStartsWhenSwitchedOn) {
    Object& o = world.create("Late");
    Probe& p = o.add<Probe>("Late");
    // The probe has already been woken by add, so switching it off here holds back start and
    // update but not awake. Start must still come before the first update when it is switched on.
    p.enabled = false;
    frame();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Late:awake"}));
    p.enabled = true;
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Late:awake", "Late:start", "Late:update"}));
}

} // namespace

namespace {

// Runs a chain of four links, each scheduling the next after `delay` seconds, either as delayed
// calls or as the waits of one routine, and notes the frame of every link.
struct Chain : ComponentOf<Chain> {
    static constexpr const char* kTypeName = "Chain";
    static const MethodTable& methodTable() {
        static const MethodTable t =
            MethodTable().add("begin", &Chain::begin).add("link", &Chain::link);
        return t;
    }
    // These are set by the test after add and before its first frame. They choose between delayed
    // calls and a routine, and between starting from a timer and starting from update.
    bool asRoutine = false;
    bool beginInUpdate = false;
    double delay = 0;
    int left = 4;
    std::uint64_t base = 0; // the frame before the first one
    std::vector<std::uint64_t> frames;

    // Counts from 1 in the first frame stepped after base was taken, so cases run later in the
    // same world expect the same small numbers.
    std::uint64_t frameNow() const { return world().frameCount() - base; }
    void update() override {
        // The frame check makes the chain begin once, although update keeps running in later
        // frames.
        if (beginInUpdate && frameNow() == 1) begin();
    }
    void begin() {
        if (asRoutine)
            startRoutine(links());
        else
            link();
    }
    void link() {
        frames.push_back(frameNow());
        // Counting down before the test gives four links but only three calls: left goes 3, 2, 1
        // and schedules each time, then reaches 0 and stops.
        if (--left > 0) invoke("link", delay);
    }
    Routine links() {
        while (left-- > 0) {
            frames.push_back(frameNow());
            // Also waits after the fourth link, so the routine outlives its last note. With a wait
            // of two frames the notes fall in frames 1, 3, 5 and 7, and the routine ends in frame
            // 9, within the ten frames the test runs.
            co_await wait(delay);
        }
    }
};

TEST_F(WorldTest, WhatTheTimerPassSchedulesWaitsForTheNextFrameEvenWithNoDelay) {
    // Each row lists the frames, counted from the start of its chain, in which the four links must
    // run.
    struct Case {
        const char* name;
        bool asRoutine, beginInUpdate;
        double delay;
        std::vector<std::uint64_t> frames;
    };
    // The same length as one step of frame(), so a delay of f must fall due in the very next
    // frame.
    const double f = 1.0 / 60.0;
    const Case cases[] = {
        {"delayed calls with no delay", false, false, 0, {1, 2, 3, 4}},
        {"a routine waiting no time", true, false, 0, {1, 2, 3, 4}},
        {"delayed calls one frame apart", false, false, f, {1, 2, 3, 4}},
        {"a routine waiting two frames", true, false, 2 * f, {1, 3, 5, 7}},
        // Made during the per-frame pass, the first one is due in the same frame's timer pass.
        {"delayed calls begun in update", false, true, 0, {1, 1, 2, 3}},
        {"a routine begun in update", true, true, 0, {1, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        Object& o = world.create(c.name);
        Chain& chain = o.add<Chain>();
        chain.asRoutine = c.asRoutine;
        chain.beginInUpdate = c.beginInUpdate;
        chain.delay = c.delay;
        chain.base = world.frameCount();
        // Scheduled before the first frame, so begin runs in that frame's timer pass and its first
        // link is noted as frame 1. The other cases begin from update instead.
        if (!c.beginInUpdate) chain.invoke("begin", 0);
        for (int i = 0; i < 10; ++i)
            frame();
        EXPECT_EQ(chain.frames, c.frames) << c.name;
        // A chain that has run out must leave no timer behind, neither a call nor a suspended
        // routine.
        EXPECT_EQ(world.pendingTimers(), 0u) << c.name;
        world.remove(o);
        frame();
    }
}

} // namespace

namespace {

// Notes when it hears that it was switched on or off.
struct Switch : ComponentOf<Switch> {
    static constexpr const char* kTypeName = "Switch";
    static inline std::vector<std::string>* heard = nullptr;
    // Unlike Probe, this writes without checking the pointer, so heard must be set for as long as
    // a Switch can be switched on or off, its removal included.
    void onEnable() override { heard->push_back(object().name + " on"); }
    void onDisable() override { heard->push_back(object().name + " off"); }
};

TEST_F(WorldTest, MovingUnderAnInactiveParentSwitchesTheSubtreeOffAndBackOn) {
    // One move, described by the state of both ends, and the callbacks it must cause in order,
    // parent before child.
    struct Case {
        const char* name;
        bool fromActive, toActive; // the old and the new parent; the top level counts as active
        bool fromTop, toTop;
        bool childActive, grandchildEnabled;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"active to inactive",
         true,
         false,
         false,
         false,
         true,
         true,
         {"Child off", "Grandchild off"}},
        {"inactive to active",
         false,
         true,
         false,
         false,
         true,
         true,
         {"Child on", "Grandchild on"}},
        {"top level to inactive",
         true,
         false,
         true,
         false,
         true,
         true,
         {"Child off", "Grandchild off"}},
        {"inactive to top level",
         false,
         true,
         false,
         true,
         true,
         true,
         {"Child on", "Grandchild on"}},
        {"active to active", true, true, false, false, true, true, {}},
        {"inactive to inactive", false, false, false, false, true, true, {}},
        {"a switched-off child, active to inactive", true, false, false, false, false, true, {}},
        {"a switched-off child, inactive to active", false, true, false, false, false, true, {}},
        {"a switched-off component, active to inactive",
         true,
         false,
         false,
         false,
         true,
         false,
         {"Child off"}},
        {"a switched-off component, inactive to active",
         false,
         true,
         false,
         false,
         true,
         false,
         {"Child on"}},
    };
    std::vector<std::string> heard;
    Switch::heard = &heard;
    for (const Case& c : cases) {
        Object& from = world.create("From");
        Object& to = world.create("To");
        Object& child = world.create("Child", c.fromTop ? nullptr : &from);
        child.add<Switch>();
        // A child switched off by itself is inactive under either parent, so moving it must call
        // nothing.
        child.setActive(c.childActive);
        Object& grandchild = world.create("Grandchild", &child);
        grandchild.add<Switch>().enabled = c.grandchildEnabled;
        // Wake everything once, then put the parents in their states.
        frame();
        // Set only after the waking frame, so the components have been awake once and a later "on"
        // is a return, not a first activation.
        from.setActive(c.fromActive);
        to.setActive(c.toActive);
        // Drops the callbacks caused by creating, waking and switching the parents, so that only
        // the move is judged.
        heard.clear();

        world.setParent(child, c.toTop ? nullptr : &to);
        EXPECT_EQ(heard, c.heard) << c.name;
        EXPECT_EQ(child.activeInHierarchy(), c.toActive && c.childActive) << c.name;
        heard.clear();
        // All three are removed by name, because after the move the child may be under the new
        // parent or at the top level. Asking twice for the same object does no harm.
        world.remove(from);
        world.remove(to);
        world.remove(child);
        frame();
    }
    // Reset only after the last case's frame has carried out the removals, since those may still
    // call onDisable.
    Switch::heard = nullptr;
}

TEST_F(WorldTest, AChildsWorldDepthFollowsItsMovedParentsAtEveryLevel) {
    // Depths add up along the chain when no parent is turned or scaled: with both parents moved,
    // 10 - 20 + 2 gives -8.
    struct Case {
        const char* name;
        float grandparentZ, parentZ, childZ; // local depths
        float movedGrandparentZ, movedParentZ;
        float expectedChildZ;
    };
    const Case cases[] = {
        {"the parent moves", 0, 1, 2, 0, 5, 7},
        {"the grandparent moves", 3, 1, 2, -4, 1, -1},
        {"both move", 3, 1, 2, 10, -20, -8},
        {"nothing moves", 3, 1, 2, 3, 1, 6},
    };
    for (const Case& c : cases) {
        Object& grandparent = world.create("Grandparent");
        Object& parent = world.create("Parent", &grandparent);
        Object& child = world.create("Child", &parent);
        grandparent.setLocalPosition({1, 0, c.grandparentZ});
        parent.setLocalPosition({0, 2, c.parentZ});
        child.setLocalPosition({0, 0, c.childZ});
        EXPECT_FLOAT_EQ(child.worldPosition().z, c.grandparentZ + c.parentZ + c.childZ) << c.name;
        frame();
        grandparent.setLocalPosition({1, 0, c.movedGrandparentZ});
        parent.setLocalPosition({0, 2, c.movedParentZ});
        // Read straight after the parents moved, with no frame between, so the child's earlier
        // world position must not be served again. The same check after a frame shows that
        // stepping does not alter it.
        EXPECT_FLOAT_EQ(child.worldPosition().z, c.expectedChildZ) << c.name;
        frame();
        EXPECT_FLOAT_EQ(child.worldPosition().z, c.expectedChildZ) << c.name;
        // Placing the child at a world depth sets its local depth from its parents' depths.
        child.setWorldPosition({0, 0, 100});
        EXPECT_FLOAT_EQ(child.localPosition().z, 100 - c.movedGrandparentZ - c.movedParentZ)
            << c.name;
        // The parent moved under another root at depth 50, keeping its local placement.
        Object& other = world.create("Other");
        other.setLocalPosition({0, 0, 50});
        // The last argument keeps the local placement. In the second case the local depths are
        // then 50, 1 and 100 + 4 - 1 = 103, which add up to 154, the same as 150 - (-4).
        world.setParent(parent, &other, false);
        EXPECT_FLOAT_EQ(child.worldPosition().z, 150 - c.movedGrandparentZ) << c.name;
        // The parent and child now hang under the other root, so that root must be removed as well
        // to clear the world for the next case.
        world.remove(grandparent);
        world.remove(other);
        frame();
    }
}

} // namespace

TEST_F(WorldTest, AChildLiftedOutOfARemovedSubtreeLivesOnAndCanBeRemovedLater) {
    Object& screen = probe("Screen");
    Object& tray = probe("Tray");
    Object& item = probe("Item", &screen);
    Object& label = probe("Label", &item);
    ObjectId itemId = item.id(), labelId = label.id();
    frame();
    world.remove(screen);
    world.setParent(item, &tray); // dragged away during the frame the screen goes
    // The two were due to go only because of the screen above them, so leaving its subtree clears
    // the mark on the item and on everything below it.
    EXPECT_FALSE(item.removalPending());
    EXPECT_FALSE(label.removalPending());
    frame();
    ASSERT_TRUE(world.alive(itemId));
    journal.clear();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Tray:update", "Item:update", "Label:update"}));

    // A mark that had been only half cleared could make this request look like a repeat. The item
    // and its label must really go this time, and the tray must no longer list the item.
    world.remove(item);
    frame();
    EXPECT_FALSE(world.alive(itemId));
    EXPECT_FALSE(world.alive(labelId));
    EXPECT_EQ(tray.children().size(), 0u);
}

TEST_F(WorldTest, AChildMovedIntoARemovedSubtreeGoesWithItAndOneRemovedOnItsOwnStaysRemoved) {
    Object& screen = probe("Screen");
    Object& tray = probe("Tray");
    Object& moved = probe("Moved", &tray);
    Object& doomed = probe("Doomed", &screen);
    ObjectId movedId = moved.id(), doomedId = doomed.id();
    world.remove(screen);
    // Already due to go with the screen, but now asked for in its own right. That is what keeps it
    // marked after it moves to the tray, unlike the item in the test before.
    world.remove(doomed);
    world.setParent(moved, &screen);
    world.setParent(doomed, &tray);
    // Checked before any frame runs: moving under a removed parent marks an object at once.
    EXPECT_TRUE(moved.removalPending());
    EXPECT_TRUE(doomed.removalPending());
    frame();
    EXPECT_FALSE(world.alive(movedId));
    EXPECT_FALSE(world.alive(doomedId));
    EXPECT_TRUE(tray.children().empty());
}
