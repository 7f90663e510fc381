// The small services of the web host: the console log, the trace the page keeps for its debug
// hook, links in a new tab, the display (the page always fills the screen), localStorage.
#pragma once

#include "engine/platform/services.hpp"
#include "engine/prefs/stored_preferences.hpp"

#include <optional>
#include <string>

namespace web {

// Log lines go to the browser console (info, warning, error) and into the trace.
class ConsoleLog : public eng::Log {
  public:
    explicit ConsoleLog(eng::Trace& trace) : trace_(trace) {}
    void write(eng::LogLevel level, std::string_view text) override;

  private:
    eng::Trace& trace_;
};

class PageTrace : public eng::Trace {
  public:
    void event(std::string_view kind, std::string_view detail) override;
};

// Opens web links (web_link.hpp) in a new browser tab, never in the game's own tab.
class TabUrlOpener : public eng::UrlOpener {
  public:
    TabUrlOpener(eng::Log& log, eng::Trace& trace) : log_(log), trace_(trace) {}
    void open(std::string_view url) override;

  private:
    eng::Log& log_;
    eng::Trace& trace_;
};

// The page fills the browser's screen whatever the game asks; the request is traced only.
class PageDisplay : public eng::Display {
  public:
    explicit PageDisplay(eng::Trace& trace) : trace_(trace) {}
    void requestResolution(int width, int height, bool fullscreen) override;
    void setSleepTimeout(int) override {}

  private:
    eng::Trace& trace_;
};

class LocalStorage : public eng::TextStore {
  public:
    eng::StoredText get(const std::string& key) const override;
    std::string set(const std::string& key, const std::string& value) override;
    // The page calls shopalong_prefs_changed when another tab changes `key`.
    void watch(const std::string& key);
};

} // namespace web
