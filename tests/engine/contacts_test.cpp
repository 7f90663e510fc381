// Contacts: a begin notification once per start of an overlap between two switched-on shapes
// with a body on at least one side, to every component of both objects, in tree order; pairs
// are forgotten when they part, are switched off, deactivated or removed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/box_shape.hpp"

namespace {

using eng::Object;
using eng::Rect;
using eng::Vec2;
using eng::Vec3;

struct LogLines : eng::Log {
    std::vector<std::string> errors;
    void write(eng::LogLevel level, std::string_view text) override {
        if (level == eng::LogLevel::Error) errors.emplace_back(text);
    }
};

// Notes "receiver<-other" for every contact it hears of; may act on it.
struct Probe : eng::ComponentOf<Probe> {
    static constexpr const char* kTypeName = "Probe";
    std::vector<std::string>* heard = nullptr;
    std::function<void(Object&)> react;
    void onContactBegin(Object& other) override {
        heard->push_back(object().name + "<-" + other.name);
        if (react) react(other);
    }
};

class Contacts : public ::testing::Test {
  protected:
    Contacts() { services.log = &log; }

    Object& shape(const std::string& name, Vec2 at, bool body, Vec2 size = {1, 1}) {
        Object& o = world.create(name);
        o.setLocalPosition({at.x, at.y, 0});
        o.add<eng::BoxShape>().size = size;
        if (body) o.add<eng::Body>();
        o.add<Probe>().heard = &heard;
        return o;
    }
    std::vector<std::string> step() {
        heard.clear();
        world.step(1.0 / 60);
        return heard;
    }

    LogLines log;
    eng::Services services;
    eng::World world{services};
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(Contacts, BeginNeedsABodyOnEitherSide) {
    struct Case {
        bool bodyA, bodyB;
        Heard expected;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {"A<-B", "B<-A"}},
        {false, true, {"A<-B", "B<-A"}},
        {true, true, {"A<-B", "B<-A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bodies " << c.bodyA << c.bodyB);
        Object& a = shape("A", {0, 0}, c.bodyA);
        Object& b = shape("B", {0.5f, 0.5f}, c.bodyB);
        EXPECT_EQ(step(), c.expected);
        world.remove(a);
        world.remove(b);
        step();
    }
}

TEST_F(Contacts, OnceWhileOverlappingAndAnewAfterParting) {
    shape("A", {0, 0}, true);
    Object& b = shape("B", {3, 0}, false);
    EXPECT_EQ(step(), Heard{});
    b.setLocalPosition({0.9f, 0, 0});
    EXPECT_EQ(step(), (Heard{"A<-B", "B<-A"}));
    for (int i = 0; i < 5; ++i) {
        b.setLocalPosition({0.9f - 0.1f * i, 0, 0}); // moving while still overlapping
        EXPECT_EQ(step(), Heard{}) << "frame " << i;
    }
    b.setLocalPosition({1.0f, 0, 0}); // edges touching is not an overlap
    EXPECT_EQ(step(), Heard{});
    b.setLocalPosition({0.5f, 0, 0});
    EXPECT_EQ(step(), (Heard{"A<-B", "B<-A"}));
}

// Each way of leaving the contact, then coming back while still overlapping, begins anew.
TEST_F(Contacts, SwitchingOffForgetsThePair) {
    struct Case {
        const char* name;
        std::function<void(Object&)> off, on;
    };
    const Case cases[] = {
        {"shape switched off", [](Object& o) { o.get<eng::BoxShape>()->setShapeEnabled(false); },
         [](Object& o) { o.get<eng::BoxShape>()->setShapeEnabled(true); }},
        {"shape component disabled", [](Object& o) { o.get<eng::BoxShape>()->enabled = false; },
         [](Object& o) { o.get<eng::BoxShape>()->enabled = true; }},
        {"object deactivated", [](Object& o) { o.setActive(false); },
         [](Object& o) { o.setActive(true); }},
        {"parent deactivated", [](Object& o) { o.parent()->setActive(false); },
         [](Object& o) { o.parent()->setActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& a = shape("A", {0, 0}, true);
        Object& b = shape("B", {0.5f, 0}, false);
        Object& holder = world.create("Holder");
        world.setParent(b, &holder);
        EXPECT_EQ(step(), (Heard{"A<-B", "B<-A"}));
        c.off(b);
        EXPECT_EQ(step(), Heard{});
        EXPECT_EQ(step(), Heard{});
        c.on(b);
        EXPECT_EQ(step(), (Heard{"A<-B", "B<-A"}));
        world.remove(a);
        world.remove(holder);
        step();
    }
}

TEST_F(Contacts, RemovedObjectsAreForgottenAndNeverResolved) {
    Object& a = shape("A", {0, 0}, true);
    Object& b = shape("B", {0.5f, 0}, false);
    EXPECT_EQ(step(), (Heard{"A<-B", "B<-A"}));
    const eng::ObjectId oldB = b.id();

    // While its removal is pending, B takes no part: nothing hears of it.
    world.remove(b);
    Object& c = shape("C", {-0.5f, 0}, false);
    EXPECT_EQ(step(), (Heard{"A<-C", "C<-A"}));
    EXPECT_FALSE(world.alive(oldB));

    // The freed slot is taken again by a new object at the same place: a new contact.
    Object& d = shape("D", {0.5f, 0}, false);
    ASSERT_EQ(d.id().index, oldB.index);
    EXPECT_EQ(step(), (Heard{"A<-D", "D<-A"}));
    EXPECT_EQ(step(), Heard{});
    (void)a;
    (void)c;
}

// Receivers in tree order of the first object of each pair, then of the second.
TEST_F(Contacts, NotificationsFollowTreeOrder) {
    Object& root = world.create("Root");
    shape("C", {0.2f, 0}, true);
    Object& a = shape("A", {0, 0}, false);
    Object& b = shape("B", {0.4f, 0}, false);
    world.setParent(a, &root);
    world.setParent(b, &root);
    // Tree order: Root, A, B, C.
    EXPECT_EQ(step(), (Heard{"A<-C", "C<-A", "B<-C", "C<-B"}));
}

// What every pair in tree order would hear: the brute-force reading the sweep must agree with.
Heard everyPairInTreeOrder(const eng::World& world,
                           std::set<std::pair<const Object*, const Object*>>& touching) {
    std::vector<std::pair<const Object*, Rect>> boxes;
    std::function<void(const Object&)> walk = [&](const Object& o) {
        if (!o.activeSelf()) return;
        for (const auto& c : o.components())
            if (auto* shape = eng::componentAs<eng::BoxShape>(c.get());
                shape && shape->takesPart()) {
                if (auto box = shape->worldBox()) boxes.emplace_back(&o, *box);
                break;
            }
        for (const Object* child : o.children())
            walk(*child);
    };
    for (const Object* root : world.roots())
        walk(*root);
    Heard heard;
    std::set<std::pair<const Object*, const Object*>> now;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Object *a = boxes[i].first, *b = boxes[j].first;
            if (!(a->get<eng::Body>() || b->get<eng::Body>())) continue;
            if (!boxes[i].second.overlaps(boxes[j].second)) continue;
            now.insert({a, b});
            if (touching.count({a, b})) continue;
            heard.push_back(a->name + "<-" + b->name);
            heard.push_back(b->name + "<-" + a->name);
        }
    touching = now;
    return heard;
}

// A crowd of shapes under a few parents, some with a first shape switched off, some of them
// sharing an edge, some squashed to nothing, one at NaN: each step the sweep hears what every
// pair would, in the same order, as the crowd moves.
TEST_F(Contacts, SweepAgreesWithEveryPairInTreeOrder) {
    std::uint32_t seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    std::vector<Object*> crowd;
    Object* parents[3] = {&world.create("P0"), &world.create("P1"), &world.create("P2")};
    for (int i = 0; i < 90; ++i) {
        Object& o = shape("S" + std::to_string(i), {next(20) * 0.5f, next(6) * 0.5f}, next(3) == 0,
                          {1.0f + next(3) * 0.5f, 1});
        if (next(4) == 0) { // a switched-off shape first: the second one counts
            auto& extra = o.add<eng::BoxShape>();
            extra.size = {0.5f, 0.5f};
            o.get<eng::BoxShape>()->setShapeEnabled(false);
        }
        if (next(2) == 0) world.setParent(o, parents[next(3)]);
        crowd.push_back(&o);
    }
    crowd[7]->localScale = {0, 1, 1};
    crowd[8]->localScale = {std::nanf(""), 1, 1};
    std::set<std::pair<const Object*, const Object*>> touching;
    int heardAny = 0;
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        Heard got = step();
        EXPECT_EQ(got, everyPairInTreeOrder(world, touching));
        heardAny += !got.empty();
        for (int k = 0; k < 15; ++k) {
            Object& o = *crowd[static_cast<std::size_t>(next(90))];
            o.setLocalPosition({next(20) * 0.5f, next(6) * 0.5f, 0});
        }
        crowd[static_cast<std::size_t>(next(90))]->setActive(frame % 2 == 0);
    }
    EXPECT_GT(heardAny, 8);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(Contacts, EveryComponentOfBothHearsEvenDisabledAndFailingOnes) {
    Object& a = shape("A", {0, 0}, true);
    shape("B", {0.5f, 0}, false);
    Probe& failing = a.add<Probe>();
    failing.heard = &heard;
    failing.react = [](Object&) { eng::fail("scanner is missing"); };
    Probe& off = a.add<Probe>();
    off.heard = &heard;
    off.enabled = false;
    EXPECT_EQ(step(), (Heard{"A<-B", "A<-B", "A<-B", "B<-A"}));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "A: Probe.onContactBegin: scanner is missing");
}

// A receiver that removes or deactivates the other object: the other still hears of this
// contact, and the change counts from the next step.
TEST_F(Contacts, ReceiverMayRemoveOrSwitchOffTheOther) {
    Object& bag = shape("Bag", {0, 0}, true);
    shape("Item1", {0.3f, 0}, false);
    shape("Item2", {-0.3f, 0}, false);
    bag.get<Probe>()->react = [&](Object& other) {
        if (other.name == "Item1")
            world.remove(other);
        else
            other.setActive(false);
    };
    EXPECT_EQ(step(), (Heard{"Bag<-Item1", "Item1<-Bag", "Bag<-Item2", "Item2<-Bag"}));
    EXPECT_EQ(step(), Heard{});
    EXPECT_TRUE(log.errors.empty());
}

struct BoxCase {
    const char* name;
    Vec2 size, offset;
    std::optional<Vec2> rectSize; // object has a layout rectangle of this size
    Vec2 scale;
    float degrees;
    Vec2 position;
    float parentScale; // uniform scale of a parent at the origin (1: no parent)
    std::optional<Rect> expected;
};

TEST_F(Contacts, WorldBoxFollowsSizeRectOffsetAndTransform) {
    const float k = 10.0f / 720; // canvas pixels to world units
    const BoxCase cases[] = {
        {"size around the origin", {2, 1}, {}, {}, {1, 1}, 0, {3, 4}, 1, Rect{2, 3.5f, 2, 1}},
        {"offset in own units", {2, 1}, {1, 0}, {}, {2, 2}, 0, {0, 0}, 1, Rect{0, -1, 4, 2}},
        {"scaled", {1, 1}, {}, {}, {2, 3}, 0, {0, 0}, 1, Rect{-1, -1.5f, 2, 3}},
        {"turned: bounding box",
         {2, 2},
         {},
         {},
         {1, 1},
         45,
         {0, 0},
         1,
         Rect{-1.41421f, -1.41421f, 2.82843f, 2.82843f}},
        {"rect size under a canvas",
         {},
         {},
         Vec2{144, 72},
         {1, 1},
         0,
         {72, 0},
         k,
         Rect{0, -0.5f, 2, 1}},
        {"explicit size beats the rect",
         {72, 72},
         {},
         Vec2{144, 72},
         {1, 1},
         0,
         {},
         k,
         Rect{-0.5f, -0.5f, 1, 1}},
        {"no size and no rect", {}, {}, {}, {1, 1}, 0, {}, 1, std::nullopt},
        {"flipped flat", {1, 1}, {}, {}, {0, 1}, 0, {}, 1, std::nullopt},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        Object& parent = world.create("Parent");
        parent.localScale = {c.parentScale, c.parentScale, 1};
        if (c.rectSize) parent.setRect({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1280, 720}, {}});
        Object& o = world.create("O", &parent);
        if (c.rectSize) o.setRect({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, *c.rectSize, {}});
        o.setLocalPosition({c.position.x, c.position.y, 0});
        o.localScale = {c.scale.x, c.scale.y, 1};
        o.localEuler.z = c.degrees;
        auto& box = o.add<eng::BoxShape>();
        box.size = c.size;
        box.offset = c.offset;
        std::optional<Rect> got = box.worldBox();
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_NEAR(got->x, c.expected->x, 1e-4);
            EXPECT_NEAR(got->y, c.expected->y, 1e-4);
            EXPECT_NEAR(got->w, c.expected->w, 1e-4);
            EXPECT_NEAR(got->h, c.expected->h, 1e-4);
        }
        world.remove(parent);
        step();
    }
}

} // namespace
