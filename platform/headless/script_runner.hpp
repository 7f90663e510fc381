// Plays a parsed script against a running world in simulated time: a fixed step per frame, no
// sleeping. Taps and drags go through the world's real input path, at the objects' centres on
// screen, so whatever is drawn on top there gets them. The game's first frame runs before the
// script's first line. The run stops at the first expectation that fails.
#pragma once

#include "engine/core/math.hpp"
#include "platform/boot/trace_recorder.hpp"
#include "platform/headless/script.hpp"
#include "platform/headless/simulated_wall_clock.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace eng {
class Preferences;
class World;
} // namespace eng

namespace host {

struct RunSettings {
    double step = 1.0 / 60.0; // seconds of simulated time per frame
    double maxSeconds = 600;  // running past this is a failure
    std::string scriptName = "script";
};

struct RunResult {
    int exitCode = 0;
    std::string message; // why it failed
};

class ScriptRunner {
  public:
    // Writes the current frame to a PNG file named relative to the shots folder; returns what
    // went wrong, empty on success. Without one, `shot` lines are skipped with a note.
    using ShotWriter = std::function<std::string(const std::string& file)>;

    ScriptRunner(eng::World& world, TraceRecorder& trace, eng::Preferences& prefs,
                 RunSettings settings, ShotWriter shots, std::ostream& notes);

    RunResult run(const std::vector<Command>& commands);
    // Without a script: runs the game until the time limit and succeeds.
    RunResult runToLimit();

    std::uint64_t frameCount() const { return frames_; }
    // The calendar `set date` moves; without one that command fails.
    void useClock(SimulatedWallClock* clock) { clock_ = clock; }

  private:
    struct Failure {
        std::string message;
    };

    void frame();
    void stepFrames(std::uint64_t count);
    void waitSeconds(double seconds);
    void execute(const Command& c);
    void repeated(const Command& c, const std::function<bool(bool first)>& once);
    bool tap(const Command& c, bool first);
    bool drag(const Command& c, bool first);
    void doubleTap(const Command& c);
    void keyBack();
    void answerGate(bool right);
    void answerGateHeard();
    std::optional<eng::Vec2> locate(const std::string& name, bool first);
    void expectScreen(const Command& c);
    void expectActive(const Command& c, bool active);
    void expectText(const Command& c);
    void expectPref(const Command& c);
    void expectTrace(const Command& c);
    void shot(const Command& c);

    eng::World& world_;
    TraceRecorder& trace_;
    eng::Preferences& prefs_;
    RunSettings settings_;
    ShotWriter shots_;
    std::ostream& notes_;
    SimulatedWallClock* clock_ = nullptr;
    std::uint64_t frames_ = 0;
    std::uint64_t maxFrames_;
};

} // namespace host
