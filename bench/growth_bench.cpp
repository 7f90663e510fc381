// The growth table: how the costs of a screen grow with its size. The shelf screen
// (shelf_screen.hpp) of about 491, 2,000, 8,000 and 32,000 objects, as the Godot peer's
// growth.gd builds it; for the contact pass each good and its badge also carry a shape, the
// badge a body, so that every good touches its badge:
//   Copy        a copy of the screen template;
//   Step        a frame step with the screen live and nothing moving;
//   DisplayList the display list of that frame;
//   Tap         a press and release on the top-most good (the last one), delivered;
//   Contacts    the contact pass (every good touching its badge);
// each with its time per object, and `heap_per_object`, the bytes a live copy takes from the heap.
#include "bench/shelf_screen.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/contact_system.hpp"
#include "engine/render/display_list.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/input_system.hpp"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

using namespace eng;

namespace {

struct Shelves {
    Services services;
    std::unique_ptr<World> world;
    Object* screen = nullptr;
    int objects = 0;
    Vec2 lastGood{}; // its centre, in content pixels
    std::string lastGoodName;

    Shelves(int wanted, bench::Shapes shapes) {
        using bench::kGoodsPerShelf;
        world = std::make_unique<World>(services);
        world->create("Main Camera").add<Camera>().isMain = true;
        const int shelves = (wanted - 1 + bench::kObjectsPerShelf / 2) / bench::kObjectsPerShelf;
        bench::ShelfScreen built = bench::buildShelfScreen(*world, shelves, shapes);
        screen = built.root;
        objects = built.objects;
        // Canvas pixels are content pixels here (x from the centre, y up).
        const int last = shelves - 1;
        lastGood = {640 + (kGoodsPerShelf - 1) * 96.0f - 540, 360 - (last * 60.0f - 300)};
        lastGoodName = "purseButton" + std::to_string(shelves * kGoodsPerShelf - 1);
    }
};

void perObject(benchmark::State& state, int objects) {
    state.counters["objects"] = objects;
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::size_t heapInUse() {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void Copy(benchmark::State& state) {
    Shelves s(static_cast<int>(state.range(0)), bench::Shapes::None);
    {
        // The first copy, into storage no copy has used before.
        std::size_t before = heapInUse();
        Object& first = s.world->instantiate(*s.screen);
        state.counters["heap_per_object"] =
            static_cast<double>(heapInUse() - before) / static_cast<double>(s.objects);
        s.world->remove(first);
        s.world->step(1.0 / 60);
    }
    for (auto _ : state) {
        Object& copy = s.world->instantiate(*s.screen);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        s.world->remove(copy);
        s.world->step(1.0 / 60);
        state.ResumeTiming();
    }
    perObject(state, s.objects);
}

// A live copy after its first frames.
struct LiveShelves : Shelves {
    explicit LiveShelves(int wanted, bench::Shapes shapes = bench::Shapes::None)
        : Shelves(wanted, shapes) {
        world->instantiate(*screen);
        world->step(1.0 / 60);
        world->step(1.0 / 60);
    }
};

void Step(benchmark::State& state) {
    LiveShelves s(static_cast<int>(state.range(0)));
    for (auto _ : state)
        s.world->step(1.0 / 60);
    perObject(state, s.objects);
}

void DisplayListOf(benchmark::State& state) {
    LiveShelves s(static_cast<int>(state.range(0)));
    DisplayList list;
    for (auto _ : state) {
        buildDisplayList(*s.world, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    perObject(state, s.objects);
}

void Tap(benchmark::State& state) {
    LiveShelves s(static_cast<int>(state.range(0)));
    InputSystem& input = s.world->input();
    Object* hit = input.hitTest(s.lastGood);
    Button* button = hit ? buttonOf(*hit) : nullptr;
    if (!button || button->object().name != s.lastGoodName) {
        state.SkipWithError("the tap misses the last good");
        return;
    }
    for (auto _ : state) {
        input.pushPointer({PointerEvent::Kind::Down, s.lastGood});
        input.pushPointer({PointerEvent::Kind::Up, s.lastGood});
        input.processEvents();
    }
    perObject(state, s.objects);
}

void Contacts(benchmark::State& state) {
    LiveShelves s(static_cast<int>(state.range(0)), bench::Shapes::On);
    for (auto _ : state)
        s.world->contacts().step();
    perObject(state, s.objects);
}

#define GROWTH(fn)                                                                                 \
    BENCHMARK(fn)                                                                                  \
        ->Name("Growth/" #fn)                                                                      \
        ->Arg(491)                                                                                 \
        ->Arg(2000)                                                                                \
        ->Arg(8000)                                                                                \
        ->Arg(32000)                                                                               \
        ->Unit(benchmark::kMicrosecond)

GROWTH(Copy);
GROWTH(Step);
GROWTH(DisplayListOf);
GROWTH(Tap);
GROWTH(Contacts);

} // namespace
