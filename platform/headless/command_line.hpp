// The options of `shopalong`, for the desktop window and the headless runner alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
    bool help = false;
    bool headless = false;
    bool validate = false;
    bool window = false; // desktop: stay windowed whatever the game asks
    bool trace = false;
    bool adsTest = false; // start on the ad test screen
    std::optional<std::uint64_t> seed;
    std::optional<std::int64_t> date; // headless: the calendar's start, local seconds (--date)
    std::string content;              // the folder the build assembles unless given
    std::string prefs;                // empty: the player's file (desktop), memory only (headless)
    std::string script;
    std::string shots;
    std::string lang; // the language to show ("pt_BR"); empty: the saved choice or the device's
    double maxSeconds = 600;
    bool autoplay = false; // the bot plays the ten stores
    bool tapsOnly = false; // autoplay: the bot taps where it would drag
    int monkey = 0;        // headless autoplay: most random gestures before each bot move
    int runs = 1;          // headless autoplay: games played, seeds --seed, --seed + 1, ...
    // headless: the screen the content is shown on, in pixels (0: the content's own size)
    int screenWidth = 0, screenHeight = 0;
};

// The longest simulated run --max-seconds allows (about eleven and a half days of play): a run
// always ends.
inline constexpr double kMaxSimulatedSeconds = 1e6;

struct ParsedOptions {
    Options options;
    std::string error; // empty when the command line is sound
};

ParsedOptions parseCommandLine(const std::vector<std::string>& args, std::string defaultContent);

std::string usageText(const std::string& defaultContent);

} // namespace host
