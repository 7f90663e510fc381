// Figures for the frame step and for copying a screen template of about 500 objects: a canvas
// with shelves of goods, each good an image, a picture, a price label and a button.
#include "engine/core/world.hpp"
#include "engine/render/display_list.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include <benchmark/benchmark.h>

using namespace eng;

namespace {

struct Fixture {
    Services services;
    std::unique_ptr<World> world;
    Object* screen = nullptr;
    int objects = 0;

    Fixture() {
        world = std::make_unique<World>(services);
        world->create("Main Camera").add<Camera>().isMain = true;
        screen = &world->create("Screen", nullptr, true);
        screen->add<Canvas>();
        ++objects;
        for (int shelf = 0; shelf < 10; ++shelf) {
            Object& row = world->create("Shelf" + std::to_string(shelf), screen, true);
            row.setRect(
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1200, 60}, {0, shelf * 60.0f - 300}});
            ++objects;
            for (int g = 0; g < 12; ++g) {
                Object& good =
                    world->create("purseButton" + std::to_string(shelf * 12 + g), &row, true);
                good.setRect(
                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 56}, {g * 96.0f - 540, 0}});
                good.add<Image>().color = {240, 200, 160, 255};
                good.add<Button>();
                Object& pic = world->create("Picture", &good, true);
                pic.setRect({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {48, 48}, {0, 4}});
                pic.add<Image>().picture = "handbag";
                Object& price = world->create("Price", &good, true);
                price.setRect({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 20}, {0, -20}});
                price.add<Text>().setText("$60.00");
                Object& badge = world->create("Badge", &good, true);
                badge.setRect({{1, 1}, {1, 1}, {1, 1}, {16, 16}, {}});
                badge.add<Image>().color = {255, 80, 80, 255};
                objects += 4;
            }
        }
    }
};

void BM_FrameStep(benchmark::State& state) {
    Fixture f;
    f.world->instantiate(*f.screen);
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
        f.world->remove(*running);
        running = &f.world->instantiate(*f.screen);
        f.world->step(1.0 / 60);
    }
    state.counters["objects"] = f.objects;
}
BENCHMARK(BM_ScreenSwitch);

} // namespace
