// The update pass goes down a plan of the objects with per-frame work, made again only after the
// tree changes. Whatever an update changes in the middle of a frame must reach the rest of that
// frame exactly as a walk of the tree would: these cases pin the order down, for the frame of
// the change and for the one after it.
#include "engine/core/world.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eng {
namespace {

// Notes its object's name each frame; when it has a deed, does it once, in the frame asked for.
struct Noter : ComponentOf<Noter> {
    static constexpr const char* kTypeName = "Noter";
    static inline std::vector<std::string>* journal = nullptr;
    std::function<void(World&)> deed;
    std::uint64_t deedFrame = 0;
    void update() override {
        if (journal) journal->push_back(object().name);
        if (deed && world().frameCount() == deedFrame) deed(world());
    }
};

struct Scene {
    Services services;
    World world{services};
    std::vector<std::string> journal;
    // Top: A (A1), B (Quiet, with no per-frame work), C (C1); Next; Dozing (switched off
    // after its first frames).
    Object& top = note("Top");
    Object& a = note("A", &top);
    Object& a1 = note("A1", &a);
    Object& b = note("B", &top);
    Object& quiet = world.create("Quiet", &b);
    Object& c = note("C", &top);
    Object& c1 = note("C1", &c);
    Object& next = note("Next");
    Object& dozing = note("Dozing");
    Object& spawn = [this]() -> Object& {
        Object& t = world.create("Spawn", nullptr, true);
        t.add<Noter>();
        return t;
    }();

    Scene() { Noter::journal = &journal; }
    ~Scene() { Noter::journal = nullptr; }
    Object& note(const char* name, Object* parent = nullptr) {
        Object& o = world.create(name, parent);
        o.add<Noter>();
        return o;
    }
    std::vector<std::string> frame() {
        journal.clear();
        world.step(1.0 / 60);
        return journal;
    }
};

using Names = std::vector<std::string>;

TEST(UpdatePass, AChangeMadeByAnUpdateReachesTheRestOfThatFrameAsTheTreeWalkWould) {
    struct Case {
        const char* label;
        const char* by; // whose update makes the change
        std::function<void(Scene&)> change;
        Names thatFrame, nextFrame;
    };
    const Names all{"Top", "A", "A1", "B", "C", "C1", "Next"};
    const Case cases[] = {
        {"a later sibling switched off",
         "B",
         [](Scene& s) { s.c.setActive(false); },
         {"Top", "A", "A1", "B", "Next"},
         {"Top", "A", "A1", "B", "Next"}},
        {"an object that had run switched back on",
         "B",
         [](Scene& s) { s.dozing.setActive(true); },
         {"Top", "A", "A1", "B", "C", "C1", "Next", "Dozing"},
         {"Top", "A", "A1", "B", "C", "C1", "Next", "Dozing"}},
        {"the object switches itself off: its children wait",
         "A",
         [](Scene& s) { s.a.setActive(false); },
         {"Top", "A", "B", "C", "C1", "Next"},
         {"Top", "B", "C", "C1", "Next"}},
        {"its parent switched off: the rest of the parent's list still runs",
         "A",
         [](Scene& s) { s.top.setActive(false); },
         {"Top", "A", "A1", "B", "C", "C1", "Next"},
         {"Next"}},
        {"a later object moved under one already passed waits for the next frame",
         "B",
         [](Scene& s) { s.world.setParent(s.c, &s.a); },
         {"Top", "A", "A1", "B", "Next"},
         {"Top", "A", "A1", "C", "C1", "B", "Next"}},
        {"one already passed moved under a later one runs again",
         "B",
         [](Scene& s) { s.world.setParent(s.a, &s.c); },
         {"Top", "A", "A1", "B", "C", "C1", "A", "A1", "Next"},
         {"Top", "B", "C", "C1", "A", "A1", "Next"}},
        {"the object moves itself to the top level",
         "B",
         [](Scene& s) { s.world.setParent(s.b, nullptr); },
         {"Top", "A", "A1", "B", "C", "C1", "Next"},
         {"Top", "A", "A1", "C", "C1", "Next", "B"}},
        {"a new object starts before its first update",
         "A1",
         [](Scene& s) { s.note("New", &s.c); },
         all,
         {"Top", "A", "A1", "B", "C", "C1", "New", "Next"}},
        {"a copy at the top level starts before its first update",
         "C",
         [](Scene& s) { s.world.instantiate(s.spawn); },
         all,
         {"Top", "A", "A1", "B", "C", "C1", "Next", "Spawn(Clone)"}},
        {"per-frame work added to an object with none",
         "A",
         [](Scene& s) { s.quiet.add<Noter>(); },
         all,
         {"Top", "A", "A1", "B", "Quiet", "C", "C1", "Next"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        Scene s;
        s.frame();
        s.frame();
        s.dozing.setActive(false);
        ASSERT_EQ(s.frame(), all);
        for (Object* o : {&s.top, &s.a, &s.a1, &s.b, &s.c, &s.c1, &s.next})
            if (o->name == std::string(k.by)) {
                Noter& n = *o->get<Noter>();
                n.deedFrame = s.world.frameCount() + 1;
                n.deed = [&s, &k](World&) { k.change(s); };
            }
        EXPECT_EQ(s.frame(), k.thatFrame);
        s.frame(); // a new object's start
        EXPECT_EQ(s.frame(), k.nextFrame);
    }
}

// The plan holds components: a change made by one of an object's updates leaves it between two
// of them, and the rest of the object's own updates run as the walk would run them.
TEST(UpdatePass, AChangeBetweenTwoUpdatesOfOneObjectLeavesTheSecondToTheWalk) {
    struct Case {
        const char* label;
        std::function<void(Scene&)> change; // made by the first of B's two updates
        Names thatFrame, nextFrame;
    };
    const Case cases[] = {
        {"B switched off: its second update waits",
         [](Scene& s) { s.b.setActive(false); },
         {"Top", "A", "A1", "B", "C", "C1", "Next"},
         {"Top", "A", "A1", "C", "C1", "Next"}},
        {"a change elsewhere: the second runs",
         [](Scene& s) { s.a.setActive(false); },
         {"Top", "A", "A1", "B", "B", "C", "C1", "Next"},
         {"Top", "B", "B", "C", "C1", "Next"}},
        {"a third update joins B: it starts first",
         [](Scene& s) { s.b.add<Noter>(); },
         {"Top", "A", "A1", "B", "B", "C", "C1", "Next"},
         {"Top", "A", "A1", "B", "B", "B", "C", "C1", "Next"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        Scene s;
        s.b.add<Noter>();
        s.dozing.setActive(false);
        s.frame();
        s.frame();
        Noter& first = *s.b.get<Noter>();
        first.deedFrame = s.world.frameCount() + 1;
        first.deed = [&s, &k](World&) { k.change(s); };
        EXPECT_EQ(s.frame(), k.thatFrame);
        s.frame();
        EXPECT_EQ(s.frame(), k.nextFrame);
    }
}

// The plan is kept while nothing changes, so a subtree switched off and on again, or emptied and
// filled, must be seen at once each time.
TEST(UpdatePass, SleepingWorkWakesInTheFirstFrameItIsOnAndStopsWhenItGoes) {
    Scene s;
    s.frame();
    s.dozing.setActive(false);
    s.c.setActive(false);
    EXPECT_EQ(s.frame(), (Names{"Top", "A", "A1", "B", "Next"}));
    s.c.setActive(true);
    EXPECT_EQ(s.frame(), (Names{"Top", "A", "A1", "B", "C", "C1", "Next"}));
    s.world.remove(s.a);
    EXPECT_EQ(s.frame(), (Names{"Top", "A", "A1", "B", "C", "C1", "Next"})); // goes at the end
    EXPECT_EQ(s.frame(), (Names{"Top", "B", "C", "C1", "Next"}));
    s.world.setParent(s.next, &s.c1);
    EXPECT_EQ(s.frame(), (Names{"Top", "B", "C", "C1", "Next"}));
    s.c1.get<Noter>()->enabled = false;
    EXPECT_EQ(s.frame(), (Names{"Top", "B", "C", "Next"}));
}

} // namespace
} // namespace eng
