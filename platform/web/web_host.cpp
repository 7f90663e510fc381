#include "platform/web/web_host.hpp"

#include "engine/render/display_list.hpp"
#include "engine/text/messages.hpp"
#include "engine/ui/screen_fit.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/web/canvas_drawing.hpp"
#include "platform/web/page_bridge.hpp"
#include "platform/web/web_content_source.hpp"

#include <algorithm>
#include <random>
#include <sstream>

namespace web {

namespace {

constexpr double kLongestFrame = 0.1; // after a stall (a hidden tab) the game moves on by this
constexpr const char* kPrefsKey = "shopalong.prefs";

eng::Services makeServices(eng::Log& log, eng::Trace& trace, eng::UrlOpener& urls,
                           eng::Display& display, eng::AudioSink& audio, eng::Preferences& prefs) {
    eng::Services s;
    s.log = &log;
    s.trace = &trace;
    s.urls = &urls;
    s.display = &display;
    s.audio = &audio;
    s.prefs = &prefs;
    s.random.seed(std::random_device{}());
    return s;
}

} // namespace

WebHost::WebHost()
    : prefs_(std::make_unique<eng::StoredPreferences>(storage_, kPrefsKey, log_, &trace_)),
      services_(makeServices(log_, trace_, urls_, display_, audio_, *prefs_)), world_(services_) {
    storage_.watch(kPrefsKey);
}

bool WebHost::start() {
    WebContentSource source;
    host::BootedGame game = host::bootGame(source, world_);
    pageMark("shopalong-content-loaded");
    if (!game.ok) {
        std::ostringstream problems;
        host::printProblems(game, "content.json", problems);
        log_.error(problems.str());
        pageFail("damaged"); // the page's words: "The game's files are damaged; ..."
        return false;
    }
    audio_.setClipFiles(game.clipFiles);
    host::startGame(game, world_, "", pageLanguages());
    tellLanguage();
    pageMark("shopalong-game-started");
    return true;
}

// The content extends to the canvas's shape and keeps the page's safe-area insets clear; the
// system's reduced-motion setting makes the motion gentle.
void WebHost::fitToPage() {
    PageScreen page = pageScreen();
    eng::Vec2 content = eng::filledContentSize(page.size, world_.designSize());
    // A screen of another shape is drawn anew, bars and all.
    if (!(content == world_.screenSize())) damage_.repaintAll();
    world_.setScreenSize(content);
    float scale = page.size.y > 0 ? std::min(page.size.x / content.x, page.size.y / content.y) : 1;
    world_.setSafeInsets(eng::contentInsets(page.insets, scale, content));
    world_.setSystemReducedMotion(page.reducedMotion);
}

void WebHost::frame(double nowMs) {
    pageFrameStart();
    double dt = lastMs_ < 0 ? 0 : (nowMs - lastMs_) / 1000.0;
    lastMs_ = nowMs;
    fitToPage();
    world_.step(std::clamp(dt, 0.0, kLongestFrame));
    tellLanguage();
    eng::buildDisplayList(world_, list_); // rebuilt in place every frame
    drawChanges();
    pageFrameEnd();
}

// The grown-up may switch the language in the corner: the page then fetches its voice.
void WebHost::tellLanguage() {
    const std::string& shown = eng::messages(world_).language();
    if (shown == languageTold_) return;
    languageTold_ = shown;
    pageLanguageShown(shown.c_str());
}

void WebHost::drawAllAgain() {
    damage_.repaintAll();
    drawChanges();
}

// What changed since the last frame (everything after repaintAll), drawn on the page.
void WebHost::drawChanges() {
    const std::vector<eng::Rect>& damaged = damage_.update(list_, world_.screenSize());
    const eng::LayerPlan plan = still_.plan(damage_, list_.commands.size());
    if (!damaged.empty()) drawOnPage(list_, world_.screenSize(), damaged, damage_, plan);
}

} // namespace web
