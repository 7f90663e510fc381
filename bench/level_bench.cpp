// Figures for the game itself, booted from the built content as the headless host does: a live
// store level while shopping and at the checkout (frame step, display list, both), a screen
// switch to a level (the copy and its first frame), and the contact pass over copies of the
// level at the checkout laid side by side under one root.
#include "engine/audio/recording_audio.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_shape.hpp"
#include "engine/physics/contact_system.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/render/display_list.hpp"
#include "engine/ui/canvas.hpp"
#include "game/shell/navigation_manager.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/boot/trace_recorder.hpp"
#include "platform/headless/recorded_services.hpp"
#include "platform/headless/script.hpp"
#include "platform/headless/script_runner.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <stdexcept>

#ifndef SHOPALONG_CONTENT_DIR
#define SHOPALONG_CONTENT_DIR "content"
#endif

namespace {

// Store 1 with seed 1, walked as a player does, up to the shopping floor or the checkout.
constexpr const char* kToShopping = R"(
tap playButton
tap handbagStorebtn
wait 0.5
)";
constexpr const char* kToCheckout = R"(
tap playButton
tap handbagStorebtn
wait 0.5
tap purseButton2
wait 0.4
tap purseButton4
wait 0.4
tap purseButton5
wait 2
)";

struct Game {
    host::TraceRecorder trace;
    std::ostringstream errors;
    host::TraceLog log{trace, errors};
    eng::MemoryPreferences prefs;
    host::RecordedDisplay display{trace};
    host::RecordedUrlOpener urls{trace};
    eng::RecordingAudio audio{{}, nullptr};
    eng::Services services;
    std::unique_ptr<eng::World> world;
    host::BootedGame booted;

    explicit Game(const char* script) {
        services.log = &log;
        services.trace = &trace;
        services.urls = &urls;
        services.display = &display;
        services.audio = &audio;
        services.prefs = &prefs;
        services.random.seed(1);
        world = std::make_unique<eng::World>(services);
        const char* dir = std::getenv("SHOPALONG_CONTENT");
        booted = host::bootGame(dir ? dir : SHOPALONG_CONTENT_DIR, *world);
        if (!booted.ok) throw std::runtime_error("the content does not load");
        host::startGame(booted, *world);
        host::Script parsed = host::parseScript(script);
        host::ScriptRunner runner(*world, trace, prefs, {}, {}, errors);
        if (runner.run(parsed.commands).exitCode != 0)
            throw std::runtime_error("the walk to the level failed: " + errors.str());
    }
};

void frameStep(benchmark::State& state, const char* script) {
    Game g(script);
    for (auto _ : state)
        g.world->step(1.0 / 60);
}

// The list is rebuilt into the same storage each frame, as the hosts do.
void displayList(benchmark::State& state, const char* script) {
    Game g(script);
    g.world->step(1.0 / 60);
    eng::DisplayList list;
    for (auto _ : state) {
        eng::buildDisplayList(*g.world, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    int objects = 0, active = 0;
    std::function<void(const eng::Object&)> count = [&](const eng::Object& o) {
        ++objects;
        active += o.activeInHierarchy();
        for (const eng::Object* c : o.children())
            count(*c);
    };
    for (const eng::Object* root : g.world->roots())
        count(*root);
    state.counters["objects"] = objects;
    state.counters["active"] = active;
}

void frameStepAndDisplayList(benchmark::State& state, const char* script) {
    Game g(script);
    eng::DisplayList list;
    for (auto _ : state) {
        g.world->step(1.0 / 60);
        eng::buildDisplayList(*g.world, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
}

BENCHMARK_CAPTURE(frameStep, shopping, kToShopping)->Name("Level/Shopping/FrameStep");
BENCHMARK_CAPTURE(displayList, shopping, kToShopping)->Name("Level/Shopping/DisplayList");
BENCHMARK_CAPTURE(frameStepAndDisplayList, shopping, kToShopping)
    ->Name("Level/Shopping/FrameStepAndDisplayList");
BENCHMARK_CAPTURE(frameStep, checkout, kToCheckout)->Name("Level/Checkout/FrameStep");
BENCHMARK_CAPTURE(displayList, checkout, kToCheckout)->Name("Level/Checkout/DisplayList");
BENCHMARK_CAPTURE(frameStepAndDisplayList, checkout, kToCheckout)
    ->Name("Level/Checkout/FrameStepAndDisplayList");

// Selection -> store 1: the old screen goes, the level's template is copied in, and its first
// frame runs (starts, layout, the display list).
void BM_SwitchToLevel(benchmark::State& state) {
    Game g("tap playButton\n");
    auto& nav = game::NavigationManager::instance(*g.world);
    for (auto _ : state) {
        nav.ReplaceScene(game::GameScene::LEVEL0);
        g.world->step(1.0 / 60);
        benchmark::DoNotOptimize(eng::buildDisplayList(*g.world));
        state.PauseTiming();
        nav.ReplaceScene(game::GameScene::SELECTION);
        g.world->step(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwitchToLevel)->Name("Level/SwitchToLevel");

// The live level at the checkout copied `copies` times side by side under one canvas root: the
// contact pass alone, per shape taking part.
void BM_LevelCopiesContacts(benchmark::State& state) {
    Game g(kToCheckout);
    eng::World& world = *g.world;
    eng::Object* level = nullptr;
    for (eng::Object* root : world.roots())
        if (root->activeSelf() && root->get<eng::Canvas>() && root->find("Checkout")) level = root;
    if (!level) {
        state.SkipWithError("no level on show");
        return;
    }
    eng::Object& row = world.create("Copies");
    row.add<eng::Canvas>();
    const int copies = static_cast<int>(state.range(0));
    for (int i = 0; i < copies; ++i) {
        eng::Object& copy = world.instantiate(*level, {}, row);
        copy.rect().anchoredPosition = {1400.0f * static_cast<float>(i), 0};
    }
    level->setActive(false);
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    for (auto _ : state)
        world.contacts().step();
    int shapes = 0;
    std::function<void(const eng::Object&)> count = [&](const eng::Object& o) {
        if (!o.activeSelf()) return;
        if (auto* shape = o.get<eng::BoxShape>(); shape && shape->takesPart()) ++shapes;
        for (const eng::Object* c : o.children())
            count(*c);
    };
    count(row);
    state.counters["shapes"] = shapes;
    state.counters["per_shape"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * shapes,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelCopiesContacts)->Name("Level/CopiesContacts")->Arg(1)->Arg(186);

} // namespace
