/*
 * Carries log lines, trace events, links and stored text over to the page's functions. Views are
 * copied into strings first, since a view need not end in the zero that C text needs, and strings
 * the page hands back are freed here.
 */
#include "platform/web/web_services.hpp"

#include "platform/web/page_bridge.hpp"
#include "platform/web/web_link.hpp"

#include <cstdlib>

namespace web {

namespace {

std::string text(std::string_view s) {
    return std::string(s);
}

// Takes a string the page allocated.
std::string adopt(char* p) {
    // Null becomes an empty string, and free accepts null.
    std::string s = p ? p : "";
    std::free(p);
    return s;
}

} // namespace

void ConsoleLog::write(eng::LogLevel level, std::string_view line) {
    pageLog(static_cast<int>(level), text(line).c_str());
    trace_.event("log", std::string(eng::levelName(level)) + " " + text(line));
}

void PageTrace::event(std::string_view kind, std::string_view detail) {
    pageTrace(text(kind).c_str(), text(detail).c_str());
}

void TabUrlOpener::open(std::string_view url) {
    // Traced before the check, so a refused address shows in the trace too.
    trace_.event("url", url);
    if (!isWebLink(url)) {
        log_.warning("not opening " + text(url) +
                     ": only https links and the game's own pages open, in a new tab");
        return;
    }
    pageOpenUrl(text(url).c_str());
}

void PageDisplay::requestResolution(int width, int height, bool fullscreen) {
    trace_.event("display", std::to_string(width) + "x" + std::to_string(height) + " " +
                                (fullscreen ? "fullscreen" : "window"));
}

eng::StoredText LocalStorage::get(const std::string& key) const {
    int length = 0;
    char* v = pageStorageGet(key.c_str(), &length);
    eng::StoredText out;
    // -1 leaves the result as constructed; with any other negative length, v carries the error
    // message instead of a value.
    if (length == -1) return out;
    if (length < 0) {
        out.status = eng::StoredText::Status::Failed;
        out.error = adopt(v);
        return out;
    }
    out.status = eng::StoredText::Status::Ok;
    out.text.assign(v, static_cast<std::size_t>(length)); // whole, whatever bytes it holds
    std::free(v);
    return out;
}

std::string LocalStorage::set(const std::string& key, const std::string& value) {
    // The size goes along with the bytes, so a value with zeros inside can be passed whole.
    return adopt(pageStorageSet(key.c_str(), value.data(), static_cast<int>(value.size())));
}

void LocalStorage::watch(const std::string& key) {
    pageStorageWatch(key.c_str());
}

} // namespace web
