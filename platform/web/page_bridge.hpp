// The calls from the game into the page (page/page.js): drawing on the canvas, Web Audio,
// localStorage, links, the console. Each is a few lines of JavaScript bound at link time.
#pragma once

#include "engine/core/math.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace web {

// The canvas in device pixels, the page's safe-area insets (a notch, rounded corners) and
// whether the system asks for reduced motion.
struct PageScreen {
    eng::Vec2 size;
    eng::Insets insets;
    bool reducedMotion = false;
};
PageScreen pageScreen();

// A frame starts (for the page's frame timing) before the game steps and ends after it drew,
// or found nothing to draw.
void pageFrameStart();
void pageFrameEnd();
// The game cannot start; the page shows why instead of the game.
void pageFail(const char* message);
// A named moment on the page's performance timeline (the start's stages).
void pageMark(const char* name);

// Drawing: one frame is the damaged rectangles, begin, the commands that touch them bottom
// first, end; the page keeps the rest of its last picture. Positions are content pixels; the
// page maps them into the canvas the content fills. `rgba` is 0xRRGGBBAA.
// Between beginLayer and endLayer the commands go to the page's layer instead: all of them
// (patch 0), or those touching the damage, within it (patch 1). A frame begun with `layered`
// 1 starts its damaged rectangles as a copy of the layer instead of the empty background.
void pageDamage(float x, float y, float w, float h);
void pageBeginLayer(float contentWidth, float contentHeight, int patch);
void pageEndLayer();
void pageBeginFrame(float contentWidth, float contentHeight, int layered);
void pageRect(float cx, float cy, float w, float h, float rotation, int mirrored,
              std::uint32_t rgba, int shape, float radius);
void pagePicture(float cx, float cy, float w, float h, float rotation, int mirrored,
                 std::uint32_t rgba, float ax, float ay, float aw, float ah);
void pageText(float cx, float cy, float w, float h, float rotation, int mirrored,
              std::uint32_t rgba, const char* text, float fontSize, int bold, int align);
void pageEndFrame();

// Sound: clips are files the page fetched; voices are numbered by the game.
void pagePlay(int voice, const char* file, float volume, float pitch, int loop);
void pageSetVolume(int voice, float volume);
void pageSetPitch(int voice, float pitch);
void pageStop(int voice);

// The preferences store (page/prefs_store.js). A read gives the value's bytes whole (NULs
// included; to be freed by the caller) with their count in `length`, or null: -1 in `length` when
// there is no value, and -2 when it cannot be read, the reason then being what is returned. A
// write returns null or the reason it failed (to be freed by the caller).
char* pageStorageGet(const char* key, int* length);
char* pageStorageSet(const char* key, const char* value, int length);
// Asks the page to tell the game (shopalong_prefs_changed) when another tab changes `key`.
void pageStorageWatch(const char* key);

// A file of the content bundle the page fetched (content.json): its bytes, to be freed by the
// caller, with their count in `length`; null when the bundle has no such file.
char* pageContentFile(const char* contentPath, int* length);
// Whether the bundle has that file.
int pageContentHas(const char* contentPath);
// A content file the page provides itself (the atlas image, the font, the sounds), not in the
// bundle.
int pageDelivered(const char* contentPath);
// The browser's languages, most wanted first (navigator.languages: "uk-UA", "en-US").
std::vector<std::string> pageLanguages();
// The language the game shows ("uk"): the page fetches that language's voice clips.
void pageLanguageShown(const char* code);

void pageOpenUrl(const char* url);
void pageLog(int level, const char* text);
void pageTrace(const char* kind, const char* detail);
double pageNow(); // milliseconds, monotonic

} // namespace web
