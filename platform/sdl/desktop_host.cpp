#include "platform/sdl/desktop_host.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/file_preferences.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/render/display_list.hpp"
#include "engine/text/language_choice.hpp"
#include "engine/ui/screen_fit.hpp"
#include "game/ads/ads_test_scene_script.hpp"
#include "game/autoplay/bot.hpp"
#include "game/autoplay/finger_marker.hpp"
#include "platform/boot/exit_codes.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/boot/trace_recorder.hpp"
#include "platform/sdl/display_list_renderer.hpp"
#include "platform/sdl/input_events.hpp"
#include "platform/sdl/media_files.hpp"
#include "platform/sdl/mixer_audio.hpp"
#include "platform/sdl/sdl_libraries.hpp"
#include "platform/sdl/start_report.hpp"
#include "platform/sdl/system_url_opener.hpp"
#include "platform/sdl/window_display.hpp"
#include "platform/sdl/window_presence.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

namespace host {

namespace {

constexpr double kLongestFrame = 0.1; // after a stall the game moves on by at most this
// Without vsync (some drivers, a hidden window) frames would spin a core; this caps them.
constexpr double kShortestFrame = 1.0 / 120;

bool displayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// Asks SDL for the window system the session has, so that a dead X display is not taken for
// a Wayland one (or the other way round) and SDL does not fall back to drawing off screen.
void chooseVideoDriver() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv("SDL_VIDEODRIVER")) return; // the user's choice
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
#endif
}

// SDL's stand-ins when no window system answers: nothing a player could see.
bool drawsOffScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::string_view(driver) == "offscreen" ||
           std::string_view(driver) == "dummy";
}

int noDisplay() {
    std::cerr << "shopalong: no display found; run `shopalong --headless --script FILE` to play "
                 "without a window\n";
    return kExitUsage;
}

std::unique_ptr<eng::Preferences> openPreferences(const Options& options, eng::Log& log,
                                                  eng::Trace& trace) {
    std::string path = options.prefs;
    // The demo plays on progress of its own, never on the player's.
    if (path.empty() && options.autoplay) return std::make_unique<eng::MemoryPreferences>(&trace);
    if (path.empty()) {
        char* folder = SDL_GetPrefPath("shopalong", "shopalong");
        if (folder) {
            path = std::string(folder) + "prefs.json";
            SDL_free(folder);
        }
    }
    if (path.empty()) {
        log.warning(std::string("no folder for the saved progress (") + SDL_GetError() +
                    "); progress lasts until the game closes");
        return std::make_unique<eng::MemoryPreferences>(&trace);
    }
    return std::make_unique<eng::FilePreferences>(path, log, &trace);
}

// The window opens at 1280 x 720, smaller on a screen that cannot hold it.
SDL_Point windowSize() {
    SDL_Rect usable{0, 0, 1280, 720};
    SDL_GetDisplayUsableBounds(0, &usable);
    float fit = std::min({1.0f, usable.w * 0.95f / 1280, usable.h * 0.9f / 720});
    return {static_cast<int>(1280 * fit), static_cast<int>(720 * fit)};
}

eng::Vec2 outputSize(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The content extends to the window's shape (no bars from 4:3 to 21:9) and fills it.
Letterbox fitToWindow(eng::World& world, SDL_Renderer* renderer) {
    eng::Vec2 output = outputSize(renderer);
    world.setScreenSize(eng::filledContentSize(output, world.designSize()));
    return Letterbox::fit(output, world.screenSize());
}

bool isPointerEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return true;
    default:
        return false;
    }
}

// --autoplay: the bot plays at a pace a parent can follow, its finger drawn on top. Until it is
// done the mouse and touches are not the player's; the keys stay (F11, the back key).
struct Demo {
    Demo(eng::World& world, std::uint64_t seed, bool tapsOnly)
        : bot(world, {10, game::autoplay::Pacing::demo(), seed, tapsOnly}), marker(world) {}
    bool playing() const { return !bot.finished(); }
    void tick() {
        if (!playing()) return;
        bot.tick();
        marker.follow(bot.finger());
        if (!playing()) marker.hide();
    }
    game::autoplay::Bot bot;
    game::autoplay::FingerMarker marker;
};

// Until the window closes: events, a step of real elapsed time, a frame drawn at vsync.
void runFrames(eng::World& world, SDL_Window* window, SDL_Renderer* renderer,
               DisplayListRenderer& drawer, WindowDisplay& display, MixerAudio& audio,
               InputEvents& input, Demo* demo) {
    Uint64 last = SDL_GetPerformanceCounter(), lastSync = last;
    eng::DisplayList list; // rebuilt in place every frame
    StartReport& report = StartReport::instance();
    for (bool running = true, first = true; running; first = false) {
        Letterbox box = fitToWindow(world, renderer);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            followPresence(e, world.services().onScreen);
            if (e.type == SDL_QUIT)
                running = false;
            else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                display.toggleByPlayer();
            else if (e.type == SDL_APP_WILLENTERBACKGROUND)
                audio.pauseAll(true);
            else if (e.type == SDL_APP_DIDENTERFOREGROUND)
                audio.pauseAll(false);
            else if (e.type == SDL_WINDOWEVENT)
                display.syncRealSize();
            else if (!(demo && demo->playing() && isPointerEvent(e)))
                input.handle(e, window, renderer, box, world.input());
        }
        if (demo) demo->tick();
        audio.poll();
        Uint64 now = SDL_GetPerformanceCounter();
        if (now - lastSync > SDL_GetPerformanceFrequency()) {
            display.syncRealSize(); // once a second as well: not every system reports a resize
            lastSync = now;
        }
        double dt =
            static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        world.step(std::clamp(dt, 0.0, kLongestFrame));
        if (first) report.stage("first step");
        eng::buildDisplayList(world, list);
        drawer.draw(list, Letterbox::fit(outputSize(renderer), world.screenSize()));
        SDL_RenderPresent(renderer);
        if (first) {
            report.stage("first frame");
            audio.start(); // the menu's music starts as soon as its clip is in
            report.stage("sound device");
        }
        drawer.frameShown();
        // The report's run ends once the rest of the atlas is in, so its memory counts too.
        if (report.on() && drawer.atlasComplete()) {
            report.stage("whole atlas");
            return;
        }
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < kShortestFrame) SDL_Delay(static_cast<Uint32>((kShortestFrame - spent) * 1000));
    }
}

// Chosen on figures from this machine (`./dev bench`): SDL's GL renderer over Mesa takes
// 80-140 ms to start and about 85 MiB; the software renderer starts in under a millisecond and
// draws exactly what the headless screenshots show. Skipping SDL's GL probe for the window
// surface keeps Mesa out of the process altogether. SDL_RENDER_DRIVER and
// SDL_FRAMEBUFFER_ACCELERATION in the environment still choose otherwise.
void chooseRenderer() {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Every texture filtered when scaled (the atlas and the texts also ask for it themselves).
    SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "linear", SDL_HINT_DEFAULT);
}

// The window and its renderer, destroyed after the world that draws into them.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

} // namespace

int runDesktop(const Options& options, ContentPreload& content) {
    StartReport& report = StartReport::instance();
    if (!displayAvailable() && !report.on()) return noDisplay();
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    chooseVideoDriver();
    chooseRenderer();
    report.stage("main");

    TraceRecorder trace(options.trace ? &std::cout : nullptr);
    TraceLog log(trace, std::cerr);
    // What the world's services point at, declared before the world so that it goes first (its
    // voices stop while the sound lives); the pieces that need SDL come once it is up.
    std::optional<SdlLibraries> sdl;
    Window win;
    std::unique_ptr<eng::Preferences> prefs;
    std::optional<WindowDisplay> display;
    std::optional<SystemUrlOpener> urls;
    std::optional<MixerAudio> audio;
    eng::Services services;
    services.log = &log;
    services.trace = &trace;
    services.random.seed(options.seed ? *options.seed : std::random_device{}());
    eng::World world(services);
    trace.setClock([&world] { return world.time(); });

    // The content has been loading on its own thread since before this module was loaded; SDL
    // opens the window meanwhile, and the world takes a copy of the content once both are done.
    BootedGame game;

    sdl.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdl->ok() || (drawsOffScreen() && !report.on())) {
        return noDisplay();
    }
    report.stage("SDL_Init");
    SDL_Point size = windowSize();
    win.window = SDL_CreateWindow("Shop Along", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.x, size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win.window) {
        return noDisplay();
    }
    report.stage("window");
    win.renderer =
        SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, 0);
    if (!win.renderer) {
        std::cerr << "shopalong: cannot draw in the window: " << SDL_GetError() << "\n";
        return kExitUsage;
    }
    report.stage("renderer");
    // A picture atlas or font that does not decode would leave the child a blank screen. The
    // atlas the build decoded is what the window loads; the PNG is decoded only without it. They
    // are checked while the game's world takes its copy of the content.
    std::future<std::vector<std::string>> mediaProblems;
    if (const BootedGame& read = content.read(); read.ok)
        mediaProblems =
            std::async(std::launch::async, [contentDir = options.content, atlas = read.atlasPath,
                                            font = read.fontPath] {
                return checkMedia(contentDir, decodedAtlasUsable(atlas) ? "" : atlas, font);
            });
    game = content.take(world);
    report.stage("content");
    if (mediaProblems.valid()) {
        game.problems = mediaProblems.get();
        game.ok = game.problems.empty();
    }
    if (!game.ok) {
        printProblems(game, options.content, std::cerr);
        return kExitBadContent;
    }
    report.stage("media checked");

    prefs = openPreferences(options, log, trace);
    display.emplace(win.window, options.window, &trace);
    urls.emplace(log, &trace, options.content);
    audio.emplace(log, &trace, game.clipFiles, MixerAudio::Start::Later);
    report.stage("services");
    services.urls = &*urls;
    services.display = &*display;
    services.audio = &*audio;
    services.prefs = prefs.get();

    // The first frame's pictures first, the rest of the atlas once it is shown.
    DisplayListRenderer drawer(win.renderer, game.atlasPath, game.fontPath, log,
                               AtlasTexture::Loading::PieceByPiece);
    report.stage("atlas");
    InputEvents input;
    if (std::string problem = unknownLanguageProblem(world, options.lang);
        !options.lang.empty() && !problem.empty()) {
        std::cerr << "shopalong: --lang " << options.lang << ": " << problem << "\n";
        return kExitUsage;
    }
    startGame(game, world, options.lang, eng::environmentLanguages());
    if (options.adsTest) game::AdsTestSceneScript::open(world);
    std::unique_ptr<Demo> demo;
    if (options.autoplay)
        demo = std::make_unique<Demo>(world, options.seed.value_or(1), options.tapsOnly);
    runFrames(world, win.window, win.renderer, drawer, *display, *audio, input, demo.get());
    return kExitOk;
}

} // namespace host
