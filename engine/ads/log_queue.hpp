// Log lines written from a thread that may not use the log (the ad callback thread), kept until
// the main thread passes them on to the real log, in the order they were written.
#pragma once

#include "engine/platform/services.hpp"

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::ads {

class LogQueue {
  public:
    // Any thread.
    void write(LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    }
    // The main thread: writes every waiting line to `log`.
    void drainInto(Log& log) {
        std::vector<Line> lines;
        {
            std::lock_guard lock(mutex_);
            lines.swap(lines_);
        }
        for (const Line& l : lines)
            log.write(l.level, l.text);
    }

  private:
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::mutex mutex_;
    std::vector<Line> lines_;
};

} // namespace eng::ads
