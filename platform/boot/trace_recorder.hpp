// Every observable event of a run, stamped with the simulated time: printed as `T KIND DETAIL`
// lines on standard output with --trace as they happen, and kept for the script's expectations.
// A run may last a million simulated seconds, so only the latest kKeptLines are kept; the texts
// a script's `expect trace` looks for are watched from the start and counted over the whole run.
#pragma once

#include "engine/platform/services.hpp"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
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

    static constexpr std::size_t kKeptLines = 100000;

    // The latest lines, at most kKeptLines of them.
    const std::deque<TraceLine>& lines() const { return lines_; }
    // A long run drops what it has checked, and gives the memory back.
    void clear() { std::deque<TraceLine>().swap(lines_); }
    // The detail of the latest event of this kind.
    std::optional<std::string> last(std::string_view kind) const;
    // The kept lines whose "KIND DETAIL" contains `part`.
    std::vector<const TraceLine*> containing(std::string_view part) const;

    // Counts the lines containing `part` from now on (and among those kept so far).
    void watch(const std::string& part);
    // How many lines contain `part`: over the whole run when it is watched, else among those
    // kept.
    std::size_t count(std::string_view part) const;

    static std::string format(const TraceLine& line); // "0.017 screen MAINMENU"

  private:
    std::ostream* print_;
    Clock clock_;
    std::deque<TraceLine> lines_;
    std::map<std::string, std::size_t, std::less<>> watched_; // text -> lines containing it
    std::map<std::string, std::string, std::less<>> lastOfKind_;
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
