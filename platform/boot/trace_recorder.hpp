// Every observable event of a run, stamped with the simulated time: kept in memory for the
// script's `expect trace` and printed as `T KIND DETAIL` lines on standard output with --trace.
#pragma once

#include "engine/platform/services.hpp"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct TraceLine {
    double time = 0;
    std::string kind;
    std::string detail;
    std::string text() const { return detail.empty() ? kind : kind + " " + detail; }
};

class TraceRecorder : public eng::Trace {
  public:
    using Clock = std::function<double()>;

    // Lines go to `print` as they happen when it is given.
    explicit TraceRecorder(std::ostream* print = nullptr) : print_(print) {}
    void setClock(Clock clock) { clock_ = std::move(clock); }

    void event(std::string_view kind, std::string_view detail) override;

    const std::vector<TraceLine>& lines() const { return lines_; }
    // A long run drops what it has checked, and gives the memory back.
    void clear() { std::vector<TraceLine>().swap(lines_); }
    // The detail of the latest event of this kind.
    std::optional<std::string> last(std::string_view kind) const;
    // The lines whose "KIND DETAIL" contains `part`.
    std::vector<const TraceLine*> containing(std::string_view part) const;

    static std::string format(const TraceLine& line); // "0.017 screen MAINMENU"

  private:
    std::ostream* print_;
    Clock clock_;
    std::vector<TraceLine> lines_;
};

// Log lines become `log LEVEL TEXT` trace events; warnings and errors also go to `errors`
// (standard error) as "shopalong: warning: TEXT".
class TraceLog : public eng::Log {
  public:
    TraceLog(TraceRecorder& trace, std::ostream& errors) : trace_(trace), errors_(errors) {}
    void write(eng::LogLevel level, std::string_view text) override;

  private:
    TraceRecorder& trace_;
    std::ostream& errors_;
};

} // namespace host
