/*
 * Binds the game's calls to the page: the EM_JS functions run JavaScript, mainly on the page
 * object, and the web functions wrap them for C++. Numbers cross as they are, while strings cross
 * as addresses in the wasm heap, which UTF8ToString copies into JavaScript strings before the page
 * sees them. Text and bytes coming back are placed in _malloc buffers, which the C++ side must
 * release with free. Calls that can return bytes with NULs in them, or nothing at all, report
 * through a length pointer as well.
 */
#include "platform/web/page_bridge.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

// The page object is `Module.page`, set up by page.js before the game starts.

// clang-format off
EM_JS(void, js_frame_start, (), { Module.page.frameStart(); });
// Asked every frame: written field by field, without a new array each time.
EM_JS(void, js_screen, (float* out), {
    var s = Module.page.screen();
    var at = out >> 2;
    HEAPF32[at] = s.w;
    HEAPF32[at + 1] = s.h;
    HEAPF32[at + 2] = s.left;
    HEAPF32[at + 3] = s.bottom;
    HEAPF32[at + 4] = s.right;
    HEAPF32[at + 5] = s.top;
    HEAPF32[at + 6] = s.reducedMotion ? 1 : 0;
});
EM_JS(void, js_fail, (const char* message), { Module.page.fail(UTF8ToString(message)); });
// Goes to the browser's own performance object, so it does not depend on Module.page.
EM_JS(void, js_mark, (const char* name), { performance.mark(UTF8ToString(name)); });
EM_JS(void, js_language_shown, (const char* code),
      { Module.page.languageShown(UTF8ToString(code)); });
EM_JS(void, js_damage, (float x, float y, float w, float h), { Module.page.damage(x, y, w, h); });
EM_JS(void, js_begin_layer, (float w, float h, int patch),
      { Module.page.beginLayer(w, h, patch); });
EM_JS(void, js_end_layer, (), { Module.page.endLayer(); });
EM_JS(void, js_begin_frame, (float w, float h, int layered),
      { Module.page.beginFrame(w, h, layered); });
// A wasm 32-bit integer reaches JavaScript signed, so 0xFF8000FF would arrive as -8388353; the
// unsigned shift by 0 turns it back into 4286578943. The picture and text calls do the same.
EM_JS(void, js_rect, (float cx, float cy, float w, float h, float rot, int mirrored,
                      unsigned rgba, int shape, float radius),
      { Module.page.rect(cx, cy, w, h, rot, mirrored, rgba >>> 0, shape, radius); });
EM_JS(void, js_picture, (float cx, float cy, float w, float h, float rot, int mirrored,
                         unsigned rgba, float ax, float ay, float aw, float ah),
      { Module.page.picture(cx, cy, w, h, rot, mirrored, rgba >>> 0, ax, ay, aw, ah); });
EM_JS(void, js_text, (float cx, float cy, float w, float h, float rot, int mirrored,
                      unsigned rgba, const char* text, float size, int bold, int align),
      { Module.page.text(cx, cy, w, h, rot, mirrored, rgba >>> 0, UTF8ToString(text), size,
                         bold, align); });
EM_JS(void, js_end_frame, (), { Module.page.endFrame(); });
// Closes the timing opened by js_frame_start; js_end_frame closes the drawing opened by
// js_begin_frame.
EM_JS(void, js_frame_end, (), { Module.page.frameEnd(); });

EM_JS(void, js_play, (int voice, const char* file, float volume, float pitch, int loop),
      { Module.page.play(voice, UTF8ToString(file), volume, pitch, loop); });
EM_JS(void, js_set_volume, (int voice, float volume), { Module.page.setVolume(voice, volume); });
EM_JS(void, js_set_pitch, (int voice, float pitch), { Module.page.setPitch(voice, pitch); });
EM_JS(void, js_stop, (int voice), { Module.page.stop(voice); });

// An error takes precedence over a value, and the sign of the length tells them apart. The buffer
// has room for a final zero that the length leaves out: "abc" allocates 4 bytes and reports 3. An
// empty value gives a real pointer with length 0, unlike a missing one, which gives null and -1.
EM_JS(char*, js_storage_get, (const char* key, int* length), {
    var r = Module.page.storageGet(UTF8ToString(key));
    var text = r.error !== null ? r.error : r.value;
    if (text === null) { HEAP32[length >> 2] = -1; return 0; }
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n); // a NUL in the text is written as one: the length tells the end
    HEAP32[length >> 2] = r.error !== null ? -2 : n - 1;
    return p;
});
// The value is decoded by its length and not up to the first zero, so NULs inside it survive; the
// bytes have to be UTF-8. Null means the write succeeded, otherwise the buffer holds the reason as
// zero-terminated text.
EM_JS(char*, js_storage_set, (const char* key, const char* value, int length), {
    var text = new TextDecoder().decode(HEAPU8.subarray(value, value + length));
    var e = Module.page.storageSet(UTF8ToString(key), text);
    if (e === null) return 0;
    var n = lengthBytesUTF8(e) + 1;
    var p = _malloc(n);
    stringToUTF8(e, p, n);
    return p;
});
EM_JS(void, js_storage_watch, (const char* key), { Module.page.storageWatch(UTF8ToString(key)); });
// The extra byte keeps the allocation above zero for an empty file, so its pointer differs from
// the null of a missing one. That byte is never set: read the result by its length, not as a C
// string.
EM_JS(char*, js_content_file, (const char* path, int* length), {
    var bytes = Module.page.contentFile(UTF8ToString(path));
    if (!bytes) { HEAP32[length >> 2] = -1; return 0; }
    var p = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, p);
    HEAP32[length >> 2] = bytes.length;
    return p;
});
// The result crosses as an integer, so a JavaScript true arrives as 1 and false as 0.
EM_JS(int, js_content_has, (const char* path), { return Module.page.contentHas(UTF8ToString(path)); });
EM_JS(int, js_delivered, (const char* path), { return Module.page.delivered(UTF8ToString(path)); });
// Expects one string from the page, with the tags separated by commas as pageLanguages splits
// them. No length is passed, so the final zero marks the end.
EM_JS(char*, js_languages, (), {
    var text = Module.page.languages();
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});
EM_JS(void, js_open_url, (const char* url), { Module.page.openUrl(UTF8ToString(url)); });
EM_JS(void, js_log, (int level, const char* text), { Module.page.log(level, UTF8ToString(text)); });
EM_JS(void, js_trace, (const char* kind, const char* detail),
      { Module.page.trace(UTF8ToString(kind), UTF8ToString(detail)); });
// clang-format on

namespace web {

// The seven slots follow the order js_screen writes: width, height, then left, bottom, right, top,
// then the motion flag. The insets are filled by position, so a change to that order, or to the
// order of the fields in eng::Insets, has to be made on both sides.
PageScreen pageScreen() {
    float v[7] = {};
    js_screen(v);
    return {{v[0], v[1]}, {v[2], v[3], v[4], v[5]}, v[6] != 0};
}

void pageFrameStart() {
    js_frame_start();
}
void pageFail(const char* message) {
    js_fail(message);
}
void pageMark(const char* name) {
    js_mark(name);
}
void pageLanguageShown(const char* code) {
    js_language_shown(code);
}
void pageDamage(float x, float y, float w, float h) {
    js_damage(x, y, w, h);
}
void pageBeginLayer(float w, float h, int patch) {
    js_begin_layer(w, h, patch);
}
void pageEndLayer() {
    js_end_layer();
}
void pageBeginFrame(float w, float h, int layered) {
    js_begin_frame(w, h, layered);
}
void pageRect(float cx, float cy, float w, float h, float rotation, int mirrored,
              std::uint32_t rgba, int shape, float radius) {
    js_rect(cx, cy, w, h, rotation, mirrored, rgba, shape, radius);
}
void pagePicture(float cx, float cy, float w, float h, float rotation, int mirrored,
                 std::uint32_t rgba, float ax, float ay, float aw, float ah) {
    js_picture(cx, cy, w, h, rotation, mirrored, rgba, ax, ay, aw, ah);
}
// The text has to live only for the length of this call, since js_text makes its own string from
// it.
void pageText(float cx, float cy, float w, float h, float rotation, int mirrored,
              std::uint32_t rgba, const char* text, float fontSize, int bold, int align) {
    js_text(cx, cy, w, h, rotation, mirrored, rgba, text, fontSize, bold, align);
}
void pageEndFrame() {
    js_end_frame();
}
void pageFrameEnd() {
    js_frame_end();
}
void pagePlay(int voice, const char* file, float volume, float pitch, int loop) {
    js_play(voice, file, volume, pitch, loop);
}
void pageSetVolume(int voice, float volume) {
    js_set_volume(voice, volume);
}
void pageSetPitch(int voice, float pitch) {
    js_set_pitch(voice, pitch);
}
void pageStop(int voice) {
    js_stop(voice);
}
char* pageStorageGet(const char* key, int* length) {
    return js_storage_get(key, length);
}
char* pageStorageSet(const char* key, const char* value, int length) {
    return js_storage_set(key, value, length);
}
void pageStorageWatch(const char* key) {
    js_storage_watch(key);
}
std::vector<std::string> pageLanguages() {
    char* text = js_languages();
    std::vector<std::string> out;
    if (!text) return out;
    // Copied first, so the page's buffer can be released at once and the splitting below works on
    // memory that frees itself.
    std::string all(text);
    std::free(text);
    std::size_t start = 0;
    // For "uk-UA,en-US", 11 characters long, the first pass takes 0 to 5 and moves start to 6, the
    // second takes 6 to 11 and moves it to 12, which ends the loop.
    while (start <= all.size()) {
        // Without a comma ahead find returns npos, and npos + 1 would wrap start to 0 and loop
        // forever; min holds the end at the text's size.
        std::size_t end = std::min(all.find(',', start), all.size());
        // Empty pieces are dropped, so "uk,,en" gives two entries and an empty text gives none.
        if (end > start) out.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

char* pageContentFile(const char* contentPath, int* length) {
    return js_content_file(contentPath, length);
}
int pageContentHas(const char* contentPath) {
    return js_content_has(contentPath);
}
int pageDelivered(const char* contentPath) {
    return js_delivered(contentPath);
}
void pageOpenUrl(const char* url) {
    js_open_url(url);
}
void pageLog(int level, const char* text) {
    js_log(level, text);
}
void pageTrace(const char* kind, const char* detail) {
    js_trace(kind, detail);
}
double pageNow() {
    return emscripten_get_now();
}

} // namespace web
