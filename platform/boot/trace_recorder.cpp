#include "platform/boot/trace_recorder.hpp"

#include "engine/platform/printable_text.hpp"

#include <cstdio>

namespace host {

void TraceRecorder::event(std::string_view kind, std::string_view detail) {
    lines_.push_back({clock_ ? clock_() : 0.0, std::string(kind), std::string(detail)});
    // Printed with odd bytes escaped; kept as it came for the script's expectations.
    if (print_)
        *print_ << eng::printableText(format(lines_.back()), 1u << 20) << '\n' << std::flush;
}

std::optional<std::string> TraceRecorder::last(std::string_view kind) const {
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
        if (it->kind == kind) return it->detail;
    return std::nullopt;
}

std::vector<const TraceLine*> TraceRecorder::containing(std::string_view part) const {
    std::vector<const TraceLine*> out;
    for (const TraceLine& line : lines_)
        if (line.text().find(part) != std::string::npos) out.push_back(&line);
    return out;
}

std::string TraceRecorder::format(const TraceLine& line) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", line.time);
    return stamp + line.text();
}

void TraceLog::write(eng::LogLevel level, std::string_view text) {
    std::string detail = eng::levelName(level);
    detail += ' ';
    detail += text;
    trace_.event("log", detail);
    if (level != eng::LogLevel::Info)
        errors_ << "shopalong: " << eng::levelName(level) << ": "
                << eng::printableText(text, 1u << 20) << '\n'
                << std::flush;
}

} // namespace host
