// A log that keeps every line as "info TEXT", "warning TEXT" or "error TEXT", for tests.
#pragma once

#include "engine/platform/services.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace eng::test {

struct LogLines : Log {
    std::vector<std::string> lines;

    void write(LogLevel level, std::string_view text) override {
        lines.push_back(std::string(levelName(level)) + " " + std::string(text));
    }
    std::vector<std::string> starting(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> errors() const { return starting("error "); }
    bool has(std::string_view part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

} // namespace eng::test
