// The headless services around one world: the trace (printed live with --trace), log lines as
// trace events, preferences in memory (or in the --prefs file), a recorded display, link opener
// and sound, and a calendar that moves with the simulated time. The world's clock stamps the
// trace and the sound.
#pragma once

#include "engine/audio/recording_audio.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/file_preferences.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/ui/screen_fit.hpp"
#include "platform/boot/trace_recorder.hpp"
#include "platform/headless/recorded_services.hpp"
#include "platform/headless/simulated_wall_clock.hpp"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace host {

struct RecordedGame {
    RecordedGame(std::ostream* traceOut, std::ostream& err, const std::string& prefsPath,
                 std::uint64_t seed)
        : trace(traceOut), log(trace, err), prefs(openPrefs(prefsPath)) {
        services.log = &log;
        services.trace = &trace;
        services.urls = &urls;
        services.display = &display;
        services.audio = &audio;
        services.prefs = prefs.get();
        services.clock = &clock;
        services.random.seed(seed);
        world = std::make_unique<eng::World>(services);
        trace.setClock([this] { return world->time(); });
        audio.setClock([this] { return world->time(); });
        clock.setElapsed([this] { return world->time(); });
    }
    // --screen: the world shown on a screen of that many pixels (none given: the design size).
    void showOn(int width, int height) {
        if (width > 0 && height > 0)
            world->setScreenSize(eng::filledContentSize(
                {static_cast<float>(width), static_cast<float>(height)}, world->designSize()));
    }
    RecordedGame(const RecordedGame&) = delete;
    RecordedGame& operator=(const RecordedGame&) = delete;

    TraceRecorder trace;
    TraceLog log;
    std::unique_ptr<eng::Preferences> prefs;
    RecordedDisplay display{trace};
    RecordedUrlOpener urls{trace};
    eng::RecordingAudio audio{{}, &trace};
    SimulatedWallClock clock;
    eng::Services services;
    std::unique_ptr<eng::World> world; // made last, gone first

  private:
    std::unique_ptr<eng::Preferences> openPrefs(const std::string& path) {
        if (path.empty()) return std::make_unique<eng::MemoryPreferences>(&trace);
        return std::make_unique<eng::FilePreferences>(path, log, &trace);
    }
};

} // namespace host
