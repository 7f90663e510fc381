// Where objects and components live, and the shortcuts of the copy, wake and removal passes:
// handles of reused slots, stable addresses, kept component memory across threads, references
// of every kind pointed into a copy, callbacks that copy, wake or switch on while a pass walks a
// tree, and a start that switches on a component of its own object.
#include "engine/core/world.hpp"
#include "tests/support/log_lines.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace eng;

namespace {

struct Journal {
    static inline std::vector<std::string>* lines = nullptr;
    static void note(const Object& o, const char* what) {
        if (lines) lines->push_back(o.name + ":" + what);
    }
};

// Overrides only the enable hooks: they must still be called although awake, start and
// onDestroy are not.
struct Lamp : ComponentOf<Lamp> {
    static constexpr const char* kTypeName = "Lamp";
    void onEnable() override { Journal::note(object(), "on"); }
    void onDisable() override { Journal::note(object(), "off"); }
};

// Wakes noisily; when given a template, copies it from inside its awake, once.
struct Spawner : ComponentOf<Spawner> {
    static constexpr const char* kTypeName = "Spawner";
    const Object* spawn = nullptr;
    void awake() override {
        Journal::note(object(), "awake");
        if (const Object* t = std::exchange(spawn, nullptr)) world().instantiate(*t);
    }
    void onDestroy() override { Journal::note(object(), "destroy"); }
};

// On its destruction switches another object on (which wakes that tree mid-removal).
struct Waker : ComponentOf<Waker> {
    static constexpr const char* kTypeName = "Waker";
    ObjectId target;
    void onDestroy() override {
        Journal::note(object(), "destroy");
        if (Object* t = world().get(target)) t->setActive(true);
    }
};

struct Starter : ComponentOf<Starter> {
    static constexpr const char* kTypeName = "Starter";
    void start() override {
        Journal::note(object(), "start");
        for (auto& c : object().components())
            c->enabled = true;
    }
};

struct Late : ComponentOf<Late> {
    static constexpr const char* kTypeName = "Late";
    void start() override { Journal::note(object(), "late start"); }
};

// A reference of every kind, and a plain field that must stay as it is.
struct Links : ComponentOf<Links> {
    static constexpr const char* kTypeName = "Links";
    static void describe(Fields<Links>& f) {
        f.field("label", &Links::label)
            .field("one", &Links::one)
            .field("many", &Links::many)
            .field("lamp", &Links::lamp)
            .field("lamps", &Links::lamps)
            .field("calls", &Links::calls);
    }
    std::string label;
    ObjectId one;
    std::vector<ObjectId> many;
    CompRef<Lamp> lamp;
    CompList<Lamp> lamps;
    std::vector<Call> calls;
};

class WorldStorageTest : public ::testing::Test {
  protected:
    WorldStorageTest() {
        services.log = &log;
        Journal::lines = &journal;
    }
    ~WorldStorageTest() override { Journal::lines = nullptr; }
    void frame() { world.step(1.0 / 60.0); }

    eng::test::LogLines log;
    Services services;
    World world{services};
    std::vector<std::string> journal;
};

TEST_F(WorldStorageTest, AHandleOfARemovedObjectStaysDeadWhenItsSlotIsReused) {
    Object& old = world.create("Old");
    ObjectId oldId = old.id();
    world.remove(old);
    frame();
    Object& reuser = world.create("New");
    ObjectId newId = reuser.id();
    EXPECT_EQ(newId.index, oldId.index); // the freed slot is taken again
    EXPECT_EQ(world.get(oldId), nullptr);
    EXPECT_EQ(world.get(newId), &reuser);
    world.remove(reuser);
    frame();
    EXPECT_EQ(world.get(newId), nullptr);
    EXPECT_EQ(world.get(oldId), nullptr);
}

TEST_F(WorldStorageTest, ObjectsKeepTheirPlaceWhileTheWorldGrowsAndShrinks) {
    std::vector<Object*> made;
    std::vector<ObjectId> ids;
    for (int i = 0; i < 1000; ++i) {
        Object& o = world.create("o" + std::to_string(i), i % 10 ? made[i - i % 10] : nullptr);
        made.push_back(&o);
        ids.push_back(o.id());
    }
    for (int i = 0; i < 1000; i += 20) // every other group of ten, children with their parents
        world.remove(*made[i]);
    frame();
    for (int i = 0; i < 700; ++i)
        world.create("later" + std::to_string(i));
    for (int i = 0; i < 1000; ++i) {
        bool removed = (i / 10) % 2 == 0;
        ASSERT_EQ(world.get(ids[i]), removed ? nullptr : made[i]) << i;
        if (!removed) {
            EXPECT_EQ(made[i]->name, "o" + std::to_string(i));
        }
    }
}

TEST_F(WorldStorageTest, ComponentsMadeAndFreedOnDifferentThreadsLeaveNothingBehind) {
    // Made on a thread that then ends (the content loads on one), freed here; and the reverse.
    std::vector<std::unique_ptr<Component>> made;
    std::thread([&] {
        for (int i = 0; i < 50; ++i)
            made.push_back(std::make_unique<Links>());
        auto scratch = std::make_unique<Lamp>(); // freed on that thread, kept until it ends
    }).join();
    made.clear();
    for (int i = 0; i < 50; ++i)
        made.push_back(std::make_unique<Links>());
    std::thread([&] { made.clear(); }).join();
    auto again = std::make_unique<Links>();
    again->label = "still usable";
    EXPECT_EQ(again->label, "still usable");
}

TEST_F(WorldStorageTest, ACopyPointsEveryKindOfReferenceIntoItself) {
    Object& tmpl = world.create("Panel", nullptr, true);
    Object& bulb = world.create("Bulb", &tmpl);
    bulb.add<Lamp>();
    Object& outside = world.create("Outside", nullptr, true);
    outside.add<Lamp>();
    Links& links = tmpl.add<Links>();
    links.label = "as authored";
    links.one = bulb.id();
    links.many = {outside.id(), bulb.id(), tmpl.id()};
    links.lamp.object = bulb.id();
    links.lamps.push_back(outside.id());
    links.lamps.push_back(bulb.id());
    links.calls = {{bulb.id(), "Lamp.x"}, {outside.id(), "Lamp.y"}};

    Object& copy = world.instantiate(tmpl);
    Object& copiedBulb = *copy.child("Bulb");
    const Links& c = *copy.get<Links>();
    EXPECT_EQ(c.label, "as authored");
    EXPECT_EQ(c.one, copiedBulb.id());
    EXPECT_EQ(c.many, (std::vector<ObjectId>{outside.id(), copiedBulb.id(), copy.id()}));
    EXPECT_EQ(c.lamp.object, copiedBulb.id());
    EXPECT_EQ(static_cast<const std::vector<ObjectId>&>(c.lamps),
              (std::vector<ObjectId>{outside.id(), copiedBulb.id()}));
    ASSERT_EQ(c.calls.size(), 2u);
    EXPECT_EQ(c.calls[0].target, copiedBulb.id());
    EXPECT_EQ(c.calls[0].method, "Lamp.x");
    EXPECT_EQ(c.calls[1].target, outside.id());
    // The template itself is untouched, and a second copy points into itself, not the first.
    EXPECT_EQ(links.one, bulb.id());
    Object& second = world.instantiate(tmpl);
    EXPECT_EQ(second.get<Links>()->one, second.child("Bulb")->id());
}

// Content loaded once into a world of its own serves other worlds: each takes the templates
// as-is, every reference between them pointing at its own copies, and nothing wakes.
TEST_F(WorldStorageTest, TemplatesCopiedFromAnotherWorldPointIntoTheirNewWorld) {
    Services contentServices;
    World content(contentServices);
    Object& panel = content.create("Panel", nullptr, true);
    Object& bulb = content.create("Bulb", &panel);
    bulb.add<Lamp>();
    bulb.add<Spawner>();
    Object& other = content.create("Other", nullptr, true);
    other.add<Lamp>();
    Links& links = panel.add<Links>();
    links.label = "as authored";
    links.one = other.id();
    links.many = {other.id(), bulb.id(), panel.id()};
    links.lamp.object = other.id();
    links.lamps.push_back(bulb.id());
    links.calls = {{other.id(), "Lamp.x"}};
    content.create("Unlisted", nullptr, true); // the reading world's own, not asked for
    const std::vector<const Object*> listed = {&panel, &other};

    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        World game(services);
        game.create("Filler");                                  // other slots than the content's
        if (copy == 1) game.copyTemplatesFrom(content, listed); // an earlier copy beside it
        std::vector<Object*> copies = game.copyTemplatesFrom(content, listed);
        ASSERT_EQ(copies.size(), 2u);
        EXPECT_EQ(game.templateRoots().size(), 2u * (copy + 1));
        EXPECT_EQ(game.templateRoots().back(), copies[1]);
        Object& p = *copies[0];
        Object& o = *copies[1];
        EXPECT_EQ(p.name, "Panel");
        EXPECT_FALSE(p.inScene());
        EXPECT_FALSE(p.child("Bulb")->inScene());
        const Links& c = *p.get<Links>();
        EXPECT_EQ(c.label, "as authored");
        EXPECT_EQ(c.one, o.id());
        EXPECT_EQ(c.many, (std::vector<ObjectId>{o.id(), p.child("Bulb")->id(), p.id()}));
        EXPECT_EQ(c.lamp.object, o.id());
        EXPECT_EQ(static_cast<const std::vector<ObjectId>&>(c.lamps),
                  std::vector<ObjectId>{p.child("Bulb")->id()});
        ASSERT_EQ(c.calls.size(), 1u);
        EXPECT_EQ(c.calls[0].target, o.id());
        EXPECT_EQ(game.get(c.one), &o);
        // A copy of the copied template wakes in its world; the content never does.
        Object& live = game.instantiate(p);
        EXPECT_EQ(live.get<Links>()->one, o.id());
        EXPECT_EQ(journal, (std::vector<std::string>{"Bulb:on", "Bulb:awake"}));
        journal.clear();
    }
    EXPECT_EQ(links.one, other.id()); // the content is as it was
}

TEST_F(WorldStorageTest, ACopyMadeWhileATreeWakesWakesInBetweenAndTheTreeGoesOn) {
    Object& inner = world.create("Inner", nullptr, true);
    inner.add<Spawner>();
    world.create("InnerChild", &inner).add<Spawner>();
    Object& outer = world.create("Outer", nullptr, true);
    for (const char* name : {"A", "B", "C"}) {
        Object& child = world.create(name, &outer);
        child.add<Spawner>();
        world.create(std::string(name) + "1", &child).add<Spawner>();
    }
    outer.child("B")->get<Spawner>()->spawn = &inner;

    world.instantiate(outer);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A:awake", "A1:awake", "B:awake", "Inner(Clone):awake",
                                        "InnerChild:awake", "B1:awake", "C:awake", "C1:awake"}));
}

TEST_F(WorldStorageTest, OnlyTheHooksATypeHasAreCalledAndActivityStillCounts) {
    Object& room = world.create("Room");
    Object& lamp = world.create("Lamp", &room);
    lamp.add<Lamp>();
    frame();
    room.setActive(false);
    room.setActive(true);
    Object& dark = world.create("Dark");
    dark.setActive(false);
    world.create("DarkLamp", &dark).add<Lamp>(); // under an inactive parent: never switched on
    world.remove(room);
    world.remove(dark);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Lamp:on", "Lamp:off", "Lamp:on", "Lamp:off"}));
}

TEST_F(WorldStorageTest, ATreeSwitchedOnWhileAnotherIsRemovedWakesAndTheRemovalGoesOn) {
    Object& sleeper = world.create("Sleeper");
    sleeper.setActive(false);
    world.create("SleeperChild", &sleeper).add<Spawner>();
    Object& doomed = world.create("Doomed");
    doomed.add<Spawner>();
    world.create("First", &doomed).add<Waker>().target = sleeper.id();
    world.create("Second", &doomed).add<Spawner>();
    frame();
    journal.clear();
    world.remove(doomed);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"First:destroy", "SleeperChild:awake",
                                                 "Second:destroy", "Doomed:destroy"}));
    EXPECT_TRUE(sleeper.activeInHierarchy());
    EXPECT_EQ(world.roots().size(), 1u);
}

TEST_F(WorldStorageTest, AStartThatSwitchesOnAnEarlierComponentStartsItInTheSameFrame) {
    Object& o = world.create("Pair");
    o.add<Late>().enabled = false;
    o.add<Starter>();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Pair:start", "Pair:late start"}));
}

} // namespace
