// The headless runner's display and link opener: they change nothing outside the process and
// leave a trace line for each request, `display 1280x720 fullscreen` and `url https://…`.
#pragma once

#include "engine/platform/services.hpp"

#include <string>

namespace host {

inline std::string displayDetail(int width, int height, bool fullscreen) {
    return std::to_string(width) + "x" + std::to_string(height) +
           (fullscreen ? " fullscreen" : " window");
}

class RecordedDisplay : public eng::Display {
  public:
    explicit RecordedDisplay(eng::Trace& trace) : trace_(trace) {}
    void requestResolution(int width, int height, bool fullscreen) override {
        trace_.event("display", displayDetail(width, height, fullscreen));
    }
    void setSleepTimeout(int) override {}

  private:
    eng::Trace& trace_;
};

class RecordedUrlOpener : public eng::UrlOpener {
  public:
    explicit RecordedUrlOpener(eng::Trace& trace) : trace_(trace) {}
    void open(std::string_view url) override { trace_.event("url", url); }

  private:
    eng::Trace& trace_;
};

} // namespace host
