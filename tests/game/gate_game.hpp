// The real game on its content for the parental gate's tests: recorded links, sounds and trace,
// preferences and a wall clock that outlive one game (a restart is a new GateGame over them),
// taps through the real input.
#pragma once

#include "engine/audio/recording_audio.hpp"
#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/ui/input_system.hpp"
#include "game/register_components.hpp"
#include "game/shell/parental_gate.hpp"
#include "tests/engine/ads_test_world.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng::test {

struct SetClock : WallClock {
    std::int64_t now = game::ParentalGate::k2025 + 400 * 86400; // early in 2026
    std::int64_t unixSeconds() const override { return now; }
};

class GateGame {
  public:
    GateGame(MemoryPreferences& prefs, const WallClock& clock, std::uint64_t seed = 5489u) {
        services.audio = &audio;
        services.prefs = &prefs;
        services.urls = &urls;
        services.trace = &trace;
        services.clock = &clock;
        services.random.seed(seed);
        registerEngineComponents(registry);
        game::registerComponents(registry);
        LoadResult loaded = loadContent(SHOPALONG_CONTENT_DIR, world, registry);
        for (auto& p : loaded.problems)
            ADD_FAILURE() << p;
        world.loadScene(*loaded.boot);
        frame();
    }
    void frame() { world.step(1.0 / 60); }
    void run(double seconds) {
        const double end = world.time() + seconds;
        while (world.time() < end - 1e-9)
            frame();
    }
    Object* find(std::string_view name) {
        Object* o = nullptr;
        world.visitActive([&](Object& x) {
            if (!o && !x.removalPending() && x.name == name) o = &x;
        });
        return o;
    }
    bool tap(std::string_view name) {
        Object* o = find(name);
        if (!o) return false;
        Vec2 p = screenCentreOf(*o);
        world.input().pushPointer({PointerEvent::Kind::Down, p});
        frame();
        world.input().pushPointer({PointerEvent::Kind::Up, p});
        frame();
        return true;
    }
    void openLink(std::string url = "https://example.org/page") {
        world.links().open(url);
        frame();
    }
    // Taps as far apart as a grown-up's: a quick second tap on the spot of the one before
    // would count as a double tap and be dropped.
    void answer(bool right) {
        run(InputSystem::kDoubleTapSeconds);
        game::ParentalGate* gate = game::ParentalGate::shown(world);
        ASSERT_TRUE(gate);
        std::vector<int> digits = gate->answer();
        if (!right) digits = {digits.front() == 0 ? 1 : 0};
        for (int d : digits) {
            ASSERT_TRUE(tap("gateKey" + std::to_string(d)));
            run(InputSystem::kDoubleTapSeconds);
        }
    }
    void lockWithWrongAnswers() {
        for (int i = 0; i < game::ParentalGate::kWrongAnswersToLock; ++i) {
            openLink();
            answer(false);
            frame();
        }
    }
    std::string text(std::string_view name) {
        Object* o = find(name);
        auto* t = o ? o->get<Text>() : nullptr;
        return t ? t->text() : "(no text " + std::string(name) + ")";
    }

    RecordingAudio audio;
    RecordedUrls urls;
    TraceLines trace;
    Services services;
    World world{services};
    ComponentRegistry registry;
};

} // namespace eng::test
