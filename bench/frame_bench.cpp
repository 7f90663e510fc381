// Figures for the frame step and for copying a screen template of about 500 objects: a canvas
// with shelves of goods, each good an image, a picture, a price label and a button.
#include "bench/shelf_screen.hpp"
#include "engine/core/world.hpp"
#include "engine/render/display_list.hpp"
#include "engine/ui/camera.hpp"

#include <benchmark/benchmark.h>

using namespace eng;

namespace {

// services is declared before world, so it is built first and destroyed last, after the world made
// from it.
struct Fixture {
    Services services;
    std::unique_ptr<World> world;
    Object* screen = nullptr;
    int objects = 0;

    Fixture() {
        world = std::make_unique<World>(services);
        world->create("Main Camera").add<Camera>().isMain = true;
        // Ten shelves of 49 objects and the root make 1 + 10 * 49 = 491 objects.
        bench::ShelfScreen built = bench::buildShelfScreen(*world, 10, bench::Shapes::None);
        screen = built.root;
        objects = built.objects;
    }
};

void BM_FrameStep(benchmark::State& state) {
    Fixture f;
    f.world->instantiate(*f.screen);
    // One step before timing keeps the work a fresh copy does only in its first frame out of the
    // figure.
    f.world->step(1.0 / 60);
    for (auto _ : state)
        f.world->step(1.0 / 60);
    state.counters["objects"] = f.objects;
}
BENCHMARK(BM_FrameStep);

void BM_FrameStepAndDisplayList(benchmark::State& state) {
    Fixture f;
    f.world->instantiate(*f.screen);
    f.world->step(1.0 / 60);
    for (auto _ : state) {
        f.world->step(1.0 / 60);
        // This form returns a new list on each pass, so the cost of making its storage is timed
        // too.
        benchmark::DoNotOptimize(buildDisplayList(*f.world));
    }
    state.counters["objects"] = f.objects;
}
BENCHMARK(BM_FrameStepAndDisplayList);

void BM_TemplateCopy(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        Object& copy = f.world->instantiate(*f.screen);
        benchmark::DoNotOptimize(&copy);
        // The clean-up is untimed, yet needed on each pass, or copies would pile up in the world.
        state.PauseTiming();
        f.world->remove(copy);
        f.world->step(1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["objects"] = f.objects;
}
BENCHMARK(BM_TemplateCopy);

void BM_ScreenSwitch(benchmark::State& state) {
    Fixture f;
    Object* running = &f.world->instantiate(*f.screen);
    for (auto _ : state) {
        // The old copy goes before the new one is made; removal, copy and first frame are all
        // timed.
        f.world->remove(*running);
        running = &f.world->instantiate(*f.screen);
        f.world->step(1.0 / 60);
    }
    state.counters["objects"] = f.objects;
}
BENCHMARK(BM_ScreenSwitch);

} // namespace
