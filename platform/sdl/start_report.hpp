// The desktop's start, stage by stage, for `./dev bench`: with SHOPALONG_START_REPORT set in the
// environment the host prints how long each stage of its start took ("start STAGE MS", from
// entering main) to stderr and closes after presenting its first frame. SDL's offscreen and
// dummy drivers are then accepted, so the figure can be taken without a display.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace host {

class StartReport {
  public:
    static StartReport& instance() {
        static StartReport report;
        return report;
    }
    bool on() const { return on_; }
    void stage(const char* name) {
        if (!on_) return;
        auto now = std::chrono::steady_clock::now();
        std::fprintf(stderr, "start %-14s %7.2f ms (+%.2f)\n", name, ms(begin_, now),
                     ms(last_, now));
        last_ = now;
    }

  private:
    StartReport() : on_(std::getenv("SHOPALONG_START_REPORT") != nullptr) {}
    static double ms(std::chrono::steady_clock::time_point a,
                     std::chrono::steady_clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    }
    bool on_;
    std::chrono::steady_clock::time_point begin_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_ = begin_;
};

} // namespace host
