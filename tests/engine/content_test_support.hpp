// Test-only component types and a small in-memory content for the content loader tests.
#pragma once

#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/world.hpp"
#include "tests/support/png_bytes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace content_test {

using namespace eng;

// Gives the loader tests component types to name in their JSON and a fixture that loads a content
// held in memory. ContentTest connects the null services, registers the components and fills
// `source`; a test then edits source.files, calls load() or loadSound(), and reaches the built
// objects through menu() and at(). Edits must come before the load that is meant to see them.
enum class Mood : std::int32_t { Calm, Happy };

// Something to point at and to call.
struct Tag : ComponentOf<Tag> {
    static constexpr const char* kTypeName = "Tag";
    static const MethodTable& methodTable() {
        // A function-local static, so the table is built once, on the first call, and the returned
        // reference stays valid.
        static const MethodTable t = MethodTable()
                                         .add("ping", &Tag::ping)
                                         .family("wave", 1, 3, &Tag::wave)
                                         .add("step", &Tag::step)
                                         .add("say", &Tag::say);
        return t;
    }
    // What the calls leave behind for a test to read: step(3) twice makes steps 6, and say()
    // appends, so the order of calls shows in `said`. wave() leaves no trace.
    int pings = 0;
    int steps = 0;
    std::string said;
    void ping() { ++pings; }
    void wave(int) {}
    void step(int n) { steps += n; }
    void say(std::string_view text) { said += text; }
};

// One field of every kind.
struct Probe : ComponentOf<Probe> {
    static constexpr const char* kTypeName = "Probe";
    // The first argument of each entry is the key used in the JSON. The numbers given for mood
    // repeat the values of Mood by hand, so the two must be changed together.
    static void describe(Fields<Probe>& f) {
        f.field("flag", &Probe::flag)
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("size", &Probe::size)
            .field("spot", &Probe::spot)
            .field("tint", &Probe::tint)
            .enumeration("mood", &Probe::mood, {{"calm", 0}, {"happy", 1}})
            .field("buddy", &Probe::buddy)
            .field("friends", &Probe::friends)
            .field("tag", &Probe::tag)
            .field("tags", &Probe::tags)
            .field("onTap", &Probe::onTap)
            .clip("sound", &Probe::sound)
            .picture("icon", &Probe::icon);
    }
    bool flag = false;
    std::int32_t count = 0;
    float speed = 0;
    std::string label;
    Vec2 size;
    Vec3 spot;
    Color tint;
    Mood mood = Mood::Calm;
    // References are held as ids and looked up through the world when needed; the lookup can give
    // null, so callers check it.
    ObjectId buddy;
    std::vector<ObjectId> friends;
    CompRef<Tag> tag;
    CompList<Tag> tags;
    std::vector<Call> onTap;
    std::string sound;
    std::string icon;
};

// A required reference, and a check of its own: a list of exactly two friends.
struct Needy : ComponentOf<Needy> {
    static constexpr const char* kTypeName = "Needy";
    static void describe(Fields<Needy>& f) {
        // required() applies to the field just named, so it must stay directly after `target`;
        // `pair` may be left out.
        f.field("target", &Needy::target).required().field("pair", &Needy::pair);
    }
    ObjectId target;
    std::vector<ObjectId> pair;
};

inline void registerTestComponents(ComponentRegistry& registry) {
    registry.add<Tag>();
    registry.add<Probe>();
    registry.add<Needy>();
    // The cast relies on the check being registered under the same name as Needy::kTypeName.
    registry.addCheck("Needy", [](const Component& c, const Object&, Problems& problems) {
        const auto& n = static_cast<const Needy&>(c);
        // An empty list passes, since the field is optional; one entry or three are reported, the
        // latter as "pair must hold 2 entries, not 3".
        if (!n.pair.empty() && n.pair.size() != 2)
            problems.add("pair must hold 2 entries, not " + std::to_string(n.pair.size()));
    });
}

// A sound content with a boot scene and one template, screens/menu.json; tests replace or add
// files and load it.
class ContentTest : public ::testing::Test {
  protected:
    ContentTest() : world(services) {
        services.log = &log;
        services.trace = &trace;
        services.urls = &urls;
        services.display = &display;
        services.audio = &audio;
        registerTestComponents(registry);
        // Assigns the whole map, so a derived fixture must make its changes in its own constructor
        // body, which runs later. The pictures fit the 256 by 256 atlas: the handbag ends at x 109
        // and the sneaker spans 110 to 174.
        source.files = {
            {"game.json", R"({"boot": "scenes/boot.json", "templates": ["screens/menu.json"],
                              "font": "fonts/round.ttf"})"},
            {"scenes/boot.json", R"({"name": "Boot"})"},
            {"screens/menu.json", R"({"name": "Menu"})"},
            {"pictures/atlas.json", R"({"image": "atlas.png", "pictures": {
                "handbag": {"x": 0, "y": 0, "w": 109, "h": 100},
                "sneaker": {"x": 110, "y": 0, "w": 64, "h": 32}}})"},
            {"pictures/atlas.png", pngHeaderBytes(256, 256)},
            {"sounds/sounds.json", R"({"click": "click.wav", "music": "music.wav"})"},
            {"sounds/click.wav", "wav"},
            {"sounds/music.wav", "wav"},
            {"fonts/round.ttf", "ttf"},
        };
    }

    // Loads into the fixture's one world, so a second call in the same test adds to a world
    // already used.
    LoadResult load() { return loadContent(source, world, registry); }

    // Loads and expects success, printing the problems otherwise.
    LoadResult loadSound() {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; after a failure the caller still gets the result.
        LoadResult r = load();
        EXPECT_TRUE(r.ok) << joined(r.problems);
        return r;
    }

    // With no templates, at(0) throws after the failure is recorded, which ends the test instead
    // of reading past the list.
    Object& menu(const LoadResult& r) {
        EXPECT_FALSE(r.templates.empty());
        return *r.templates.at(0);
    }

    Object& at(const Object& root, const std::string& path) {
        Object* o = root.find(path);
        EXPECT_NE(o, nullptr) << path;
        // A reference cannot be null, so a missing object has to end the test here.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }

    // Each line gets its own leading break, so the list starts below the failure message.
    static std::string joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines)
            out += "\n  " + l;
        return out;
    }

    NullLog log;
    NullTrace trace;
    NullUrlOpener urls;
    NullDisplay display;
    NullAudio audio;
    // Must stay above `world`, whose initializer takes it: members are built in the order declared
    // and destroyed in reverse, so the world also goes before the services it was given.
    Services services;
    World world;
    ComponentRegistry registry;
    MemorySource source;
};

} // namespace content_test
