// shopalong in a browser. The page (page/page.js) has fetched the content bundle, the atlas and
// the font before `main` runs; main boots the game, reading its content from the page, and
// hands its frames to the browser's animation frames. The page calls back with input.
#include "engine/ui/input_system.hpp"
#include "engine/ui/text.hpp"
#include "platform/headless/object_lookup.hpp"
#include "platform/web/page_bridge.hpp"
#include "platform/web/web_host.hpp"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

web::WebHost* theHost = nullptr;

void frame(void*) {
    theHost->frame(web::pageNow());
}

std::string jsonEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

extern "C" {

// kind: 0 down, 1 move, 2 up; content pixels.
EMSCRIPTEN_KEEPALIVE void shopalong_pointer(int kind, float x, float y) {
    if (!theHost) return;
    using Kind = eng::PointerEvent::Kind;
    Kind k = kind == 0 ? Kind::Down : kind == 1 ? Kind::Move : Kind::Up;
    theHost->world().input().pushPointer({k, {x, y}});
}

EMSCRIPTEN_KEEPALIVE void shopalong_repaint_all() {
    if (theHost) theHost->repaintAll();
}

EMSCRIPTEN_KEEPALIVE void shopalong_draw_all_again() {
    if (theHost) theHost->drawAllAgain();
}

EMSCRIPTEN_KEEPALIVE void shopalong_back_key(int down) {
    if (theHost) theHost->world().input().pushKey(eng::InputSystem::kBackKey, down != 0);
}

// The page's tab is shown (1) or hidden (0): play time counts only while it is shown.
EMSCRIPTEN_KEEPALIVE void shopalong_visible(int shown) {
    if (theHost) theHost->world().services().onScreen = shown != 0;
}

// Another tab of the game changed the saved preferences.
EMSCRIPTEN_KEEPALIVE void shopalong_prefs_changed() {
    if (theHost) theHost->prefsChanged();
}

// The debug hook for tests: an object found as a script names it, as JSON
// {"found":true,"active":true,"x":640,"y":360,"text":"6"} (content pixels). The string lives
// until the next call.
EMSCRIPTEN_KEEPALIVE const char* shopalong_find(const char* name) {
    static std::string out;
    out = "{\"found\":false}";
    if (!theHost) return out.c_str();
    eng::Object* o =
        host::findScriptObject(theHost->world(), name, host::Liveness::ActiveInHierarchy);
    if (!o) o = host::findScriptObject(theHost->world(), name, host::Liveness::AnyInScene);
    if (!o) return out.c_str();
    eng::Vec2 at = host::screenCentre(*o);
    out = "{\"found\":true,\"active\":" + std::string(o->activeInHierarchy() ? "true" : "false") +
          ",\"x\":" + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y);
    if (const eng::Text* t = o->get<eng::Text>())
        out += ",\"text\":\"" + jsonEscaped(t->text()) + "\"";
    out += "}";
    return out.c_str();
}

// The debug hook for the layout test: every control on screen as JSON
// [{"name":"playButton","x":500,"y":160,"w":280,"h":280}, ...] (content pixels, top left).
EMSCRIPTEN_KEEPALIVE const char* shopalong_controls() {
    static std::string out;
    out = "[";
    if (theHost)
        for (const eng::Object* o : host::fixedControls(theHost->world())) {
            eng::Rect b = host::screenBox(*o);
            if (out.size() > 1) out += ",";
            out += "{\"name\":\"" + jsonEscaped(o->name) + "\",\"x\":" + std::to_string(b.x) +
                   ",\"y\":" + std::to_string(b.y) + ",\"w\":" + std::to_string(b.w) +
                   ",\"h\":" + std::to_string(b.h) + "}";
        }
    out += "]";
    return out.c_str();
}

} // extern "C"

int main() {
    static web::WebHost host;
    if (!host.start()) return 1;
    theHost = &host;
    emscripten_set_main_loop_arg(frame, nullptr, 0, 0);
    return 0;
}
