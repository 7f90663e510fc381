/*
 * Turns each event into a kept line, the latest detail for its kind, a higher count for the
 * watched texts it contains and, when a stream was given, one printed line. Watched counts and
 * latest details outlast the lines they came from, while other questions see only what is still
 * kept. Log messages take the same path, as events of kind log.
 */
#include "platform/boot/trace_recorder.hpp"

#include "engine/platform/printable_text.hpp"

#include <cstdio>

namespace host {

void TraceRecorder::event(std::string_view kind, std::string_view detail) {
    // Dropping first keeps the size within kKeptLines; a pointer that containing() gave out for
    // the dropped line ends with it.
    if (lines_.size() >= kKeptLines) lines_.pop_front();
    lines_.push_back({clock_ ? clock_() : 0.0, std::string(kind), std::string(detail)});
    const TraceLine& line = lines_.back();
    if (auto it = lastOfKind_.find(kind); it != lastOfKind_.end())
        it->second = line.detail;
    else
        lastOfKind_.emplace(line.kind, line.detail);
    if (!watched_.empty()) {
        const std::string text = line.text();
        // A line adds one to a watched text however many times it contains it, which matches how
        // containing() counts.
        for (auto& [part, seen] : watched_)
            if (text.find(part) != std::string::npos) ++seen;
    }
    // Printed with odd bytes escaped; kept as it came for the script's expectations.
    if (print_) *print_ << eng::printableText(format(line), 1u << 20) << '\n' << std::flush;
}

std::optional<std::string> TraceRecorder::last(std::string_view kind) const {
    auto it = lastOfKind_.find(kind);
    if (it == lastOfKind_.end()) return std::nullopt;
    return it->second;
}

void TraceRecorder::watch(const std::string& part) {
    // Starting again from the kept lines would lose matches in lines already dropped.
    if (watched_.contains(part)) return;
    watched_.emplace(part, containing(part).size());
}

std::size_t TraceRecorder::count(std::string_view part) const {
    if (auto it = watched_.find(part); it != watched_.end()) return it->second;
    return containing(part).size();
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
