// The growth table: how the costs of a screen grow with its size. A screen of shelves of goods
// (each good an image with a button and a contact shape, a picture, a price label and a badge
// with a shape and a body that touches it), of about 491, 2,000, 8,000 and 32,000 objects; its
// shapes are switched on for the contact pass only, as a store has few at a time:
//   Copy        a copy of the screen template;
//   Step        a frame step with the screen live and nothing moving;
//   DisplayList the display list of that frame;
//   Tap         a press and release on the top-most good (the last one), delivered;
//   Contacts    the contact pass (every good touching its badge);
// each with its time per object, and `heap_per_object`, the bytes a live copy takes from the heap.
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/box_shape.hpp"
#include "engine/physics/contact_system.hpp"
#include "engine/render/display_list.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/text.hpp"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

using namespace eng;

namespace {

constexpr int kGoodsPerShelf = 12;
constexpr int kObjectsPerShelf = 1 + 4 * kGoodsPerShelf;

struct Shelves {
    Services services;
    std::unique_ptr<World> world;
    Object* screen = nullptr;
    int objects = 0;
    Vec2 lastGood{}; // its centre, in content pixels
    std::string lastGoodName;

    Shelves(int wanted, bool shapesOn) {
        world = std::make_unique<World>(services);
        world->create("Main Camera").add<Camera>().isMain = true;
        screen = &world->create("Screen", nullptr, true);
        screen->add<Canvas>();
        objects = 1;
        const int shelves = (wanted - 1 + kObjectsPerShelf / 2) / kObjectsPerShelf;
        for (int shelf = 0; shelf < shelves; ++shelf) {
            Object& row = world->create("Shelf" + std::to_string(shelf), screen, true);
            row.setRect(
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1200, 60}, {0, shelf * 60.0f - 300}});
            for (int g = 0; g < kGoodsPerShelf; ++g) {
                Object& good = world->create(
                    "purseButton" + std::to_string(shelf * kGoodsPerShelf + g), &row, true);
                good.setRect(
                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 56}, {g * 96.0f - 540, 0}});
                good.add<Image>().color = {240, 200, 160, 255};
                good.add<Button>();
                good.add<BoxShape>().shapeEnabled = shapesOn;
                Object& pic = world->create("Picture", &good, true);
                pic.setRect({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {48, 48}, {0, 4}});
                pic.add<Image>().picture = "handbag";
                Object& price = world->create("Price", &good, true);
                price.setRect({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 20}, {0, -20}});
                price.add<Text>().setText("$60.00");
                Object& badge = world->create("Badge", &good, true);
                badge.setRect({{1, 1}, {1, 1}, {1, 1}, {16, 16}, {}});
                badge.add<Image>().color = {255, 80, 80, 255};
                badge.add<BoxShape>().shapeEnabled = shapesOn;
                badge.add<Body>();
            }
            objects += kObjectsPerShelf;
            // Canvas pixels are content pixels here (x from the centre, y up).
            lastGood = {640 + (kGoodsPerShelf - 1) * 96.0f - 540, 360 - (shelf * 60.0f - 300)};
            lastGoodName = "purseButton" + std::to_string((shelf + 1) * kGoodsPerShelf - 1);
        }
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
    Shelves s(static_cast<int>(state.range(0)), false);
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
    LiveShelves(int wanted, bool shapesOn = false) : Shelves(wanted, shapesOn) {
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
    LiveShelves s(static_cast<int>(state.range(0)), true);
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
