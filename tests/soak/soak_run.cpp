// The soak: the game plays all ten stores over and over in one process, headless, and its memory
// must not grow. Meant to run under the address and undefined-behaviour sanitizers, so that a
// long session also shows any fault a short one hides.
//
//   soak_run --content DIR (--autoplay [--monkey N] | --script FILE) [--rounds N] [--seed S]
//
// A round is the autoplay through all ten stores (with the monkey's random gestures before each
// of its moves, seeded by the round), or the script (a playthrough from the main menu that ends
// at the store selection) then the back key to the main menu. After every round each store visit
// must have ended at home (every LEVEL screen was followed by the store selection), and the
// host's own records of the round (trace lines, sounds asked for) are dropped, so that what is
// measured is the game.
// Prints the heap in use and the resident memory after round 1 and after the last round.
// Exit code 0 when every round held and the heap after the last round is within 10 % of the heap
// after round 1; 1 otherwise; 2 on wrong usage; 3 when the content does not load.
#include "engine/audio/recording_audio.hpp"
#include "engine/core/world.hpp"
#include "platform/boot/exit_codes.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/boot/trace_recorder.hpp"
#include "platform/headless/recorded_game.hpp"
#include "platform/headless/script.hpp"
#include "platform/headless/script_runner.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <malloc.h>
#include <string>
#include <unistd.h>

#if __has_include("game/autoplay/autoplay_run.hpp")
#include "game/autoplay/autoplay_run.hpp"
#define SOAK_HAS_AUTOPLAY 1
#endif

extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

struct Memory {
    double heapMb = 0;
    double residentMb = 0;
};

Memory measure() {
    Memory m;
    if (__sanitizer_get_current_allocated_bytes)
        m.heapMb = __sanitizer_get_current_allocated_bytes() / 1048576.0;
    else
        m.heapMb = mallinfo2().uordblks / 1048576.0;
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    m.residentMb = resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
    return m;
}

std::size_t objectsBelow(const eng::Object& o) {
    std::size_t n = 1;
    for (const eng::Object* c : o.children())
        n += objectsBelow(*c);
    return n;
}

std::size_t objectsIn(const std::vector<eng::Object*>& roots) {
    std::size_t n = 0;
    for (const eng::Object* root : roots)
        n += objectsBelow(*root);
    return n;
}

// Store visits of one round and how many of them ended at home.
struct Visits {
    int visits = 0;
    int endedAtHome = 0;
};

Visits visitsIn(const host::TraceRecorder& trace) {
    Visits v;
    bool inStore = false;
    for (const host::TraceLine& line : trace.lines()) {
        if (line.kind != "screen") continue;
        if (inStore && line.detail == "SELECTION") ++v.endedAtHome;
        inStore = line.detail.rfind("LEVEL", 0) == 0;
        if (inStore) ++v.visits;
    }
    return v;
}

int usage() {
    std::cerr << "usage: soak_run --content DIR (--autoplay [--monkey N] | --script FILE) "
                 "[--rounds N] [--seed S]\n";
    return host::kExitUsage;
}

// One round: empty when it held, else what went wrong.
using Round = std::function<std::string(int round)>;

} // namespace

int main(int argc, char** argv) {
    std::string content, scriptPath;
    bool autoplay = false;
    int rounds = 200, monkey = 0;
    unsigned long seed = 7;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--autoplay") {
            autoplay = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        std::string v = argv[++i];
        if (a == "--content")
            content = v;
        else if (a == "--script")
            scriptPath = v;
        else if (a == "--rounds")
            rounds = std::atoi(v.c_str());
        else if (a == "--monkey")
            monkey = std::atoi(v.c_str());
        else if (a == "--seed")
            seed = std::strtoul(v.c_str(), nullptr, 10);
        else
            return usage();
    }
    if (content.empty() || autoplay == !scriptPath.empty() || rounds < 1 || monkey < 0)
        return usage();
#ifndef SOAK_HAS_AUTOPLAY
    if (autoplay) {
        std::cerr << "soak_run: this build has no autoplay; give a --script\n";
        return host::kExitUsage;
    }
#endif

    host::Script script;
    if (!autoplay) {
        std::ifstream in(scriptPath, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        script = host::parseScript(text);
        host::Script back = host::parseScript("key back\nwait 1\nexpect screen MAINMENU\n");
        if (!in || !script.errors.empty() || script.commands.empty()) {
            std::cerr << "soak_run: cannot use the script " << scriptPath << "\n";
            return host::kExitUsage;
        }
        script.commands.insert(script.commands.end(), back.commands.begin(), back.commands.end());
    }

    host::RecordedGame recorded(nullptr, std::cerr, "", seed); // preferences in memory
    eng::World& world = *recorded.world;
    host::TraceRecorder& trace = recorded.trace;
    eng::RecordingAudio& audio = recorded.audio;
    eng::Preferences& prefs = *recorded.prefs;

    host::BootedGame game = host::bootGame(content, world);
    if (!game.ok) {
        host::printProblems(game, content, std::cerr);
        return host::kExitBadContent;
    }
    host::startGame(game, world);

    Round play;
    if (autoplay) {
#ifdef SOAK_HAS_AUTOPLAY
        play = [&](int round) -> std::string {
            game::autoplay::RunSettings settings;
            settings.monkey = monkey;
            settings.seed = seed + static_cast<unsigned long>(round);
            game::autoplay::RunOutcome out = game::autoplay::playStores(world, settings);
            if (out.finished && out.visitsDone == settings.stores) return {};
            return out.problem.empty() ? "the autoplay did not finish" : out.problem;
        };
#endif
    } else {
        play = [&](int) -> std::string {
            host::RunSettings settings;
            settings.scriptName = scriptPath;
            host::ScriptRunner runner(world, trace, prefs, settings, {}, std::cerr);
            host::RunResult result = runner.run(script.commands);
            return result.exitCode == 0 ? std::string() : result.message;
        };
    }

    Memory first, last;
    int visits = 0, endedAtHome = 0;
    for (int round = 1; round <= rounds; ++round) {
        const std::string problem = play(round);
        Visits v = visitsIn(trace);
        visits += v.visits;
        endedAtHome += v.endedAtHome;
        if (!problem.empty() || v.visits == 0 || v.endedAtHome != v.visits) {
            std::cerr << "soak_run: round " << round << " failed: " << problem << " ("
                      << v.endedAtHome << " of " << v.visits << " visits ended at home)\n";
            return 1;
        }
        trace.clear();
        audio.clear();
        last = measure();
        if (round == 1) first = last;
        if (round <= 3 || round % 20 == 0 || round == rounds)
            std::printf("soak: round %d: heap %.2f MB, resident %.1f MB, objects: %zu in the "
                        "scene, %zu in templates\n",
                        round, last.heapMb, last.residentMb, objectsIn(world.roots()),
                        objectsIn(world.templateRoots()));
        std::fflush(stdout);
    }
    const double growth = (last.heapMb - first.heapMb) / first.heapMb * 100;
    std::printf("soak: %d rounds, %d store visits, %d ended at home; heap %.2f MB after round 1, "
                "%.2f MB after round %d (%+.1f %%); resident %.1f MB, %.1f MB\n",
                rounds, visits, endedAtHome, first.heapMb, last.heapMb, rounds, growth,
                first.residentMb, last.residentMb);
    return growth <= 10 ? 0 : 1;
}
