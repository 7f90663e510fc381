// The desktop's start, stage by stage, for `./dev bench`: with SHOPALONG_START_REPORT set in the
// environment the host prints how long each stage of its start took and the resident memory
// after it ("start STAGE MS ... rss MiB", from entering main) to stderr and closes once its first
// frame is presented and the rest of the picture atlas, read behind it, is in (so the memory it
// reports is the running game's). SDL's offscreen and dummy drivers are then accepted, so the
// figure can be taken without a display.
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
        long rss = residentKiB();
        std::fprintf(stderr, "start %-14s %7.2f ms (+%.2f)  rss %6.1f MiB (+%.1f)\n", name,
                     ms(begin_, now), ms(last_, now), rss / 1024.0, (rss - lastRss_) / 1024.0);
        last_ = now;
        lastRss_ = rss;
    }

  private:
    // Resident memory now (Linux; 0 elsewhere), to see what each stage adds.
    static long residentKiB() {
        long kib = 0;
        if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f))
                if (std::sscanf(line, "VmRSS: %ld", &kib) == 1) break;
            std::fclose(f);
        }
        return kib;
    }
    // A number in SHOPALONG_START_REPORT is the launch time (steady clock, nanoseconds) of the
    // one who started the process: the stages then count from there, loading included.
    StartReport() : on_(std::getenv("SHOPALONG_START_REPORT") != nullptr) {
        if (!on_) return;
        long long launched = std::atoll(std::getenv("SHOPALONG_START_REPORT"));
        long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        if (launched > 0 && launched < now && now - launched < 60'000'000'000LL) // a launch time
            begin_ = last_ =
                std::chrono::steady_clock::time_point(std::chrono::nanoseconds(launched));
    }
    static double ms(std::chrono::steady_clock::time_point a,
                     std::chrono::steady_clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    }
    bool on_;
    std::chrono::steady_clock::time_point begin_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_ = begin_;
    long lastRss_ = 0;
};

} // namespace host
