/*
 * Has the bot play one or more games in turn, each with its own recorded world and seed, and adds
 * up the outcomes. A single game boots its content directly, while several copy from one shared
 * boot. A stuck game is reported and the next one still runs, but bad content or an unknown
 * language ends everything at once.
 */
#include "platform/headless/headless_autoplay.hpp"

#include "engine/text/language_choice.hpp"
#include "game/autoplay/autoplay_run.hpp"
#include "platform/boot/exit_codes.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/headless/recorded_game.hpp"

#include <cstdio>

namespace host {

namespace {

constexpr std::size_t kTraceLinesShown = 20;

std::string fixed(double v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

} // namespace

int runHeadlessAutoplay(const Options& options, const ShotsMaker& makeShots, std::ostream& out,
                        std::ostream& err) {
    // Without --seed the games still get fixed seeds, 1, 2, 3 and so on, not random ones.
    const std::uint64_t firstSeed = options.seed.value_or(1);
    int passed = 0, failed = 0, visits = 0, rested = 0;
    double simulated = 0;
    // Several games read the content once and each copies it.
    eng::Services contentServices;
    // The shared boot points at templates living in this world, so both are declared outside the
    // loop and last until the final copy. With a single run they stay empty.
    eng::World content(contentServices);
    BootedGame loaded;
    if (options.runs > 1) {
        loaded = bootGame(options.content, content);
        printSnapshotNote(loaded, options.content, err);
        if (!loaded.ok) {
            printProblems(loaded, options.content, err);
            return kExitBadContent;
        }
    }
    for (int run = 0; run < options.runs; ++run) {
        // --seed 5 with --runs 3 plays seeds 5, 6 and 7. The sum is unsigned, so it wraps to 0
        // past the largest seed.
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(run);
        // One game keeps the --prefs file; several each start from nothing.
        RecordedGame recorded(options.trace ? &out : nullptr, err,
                              options.runs == 1 ? options.prefs : std::string(), seed);
        eng::World& world = *recorded.world;
        // Screen and calendar are set before the boot scene loads, so the game begins with them in
        // place.
        recorded.showOn(options.screenWidth, options.screenHeight);
        if (options.date) recorded.clock.setNow(*options.date);
        BootedGame game = options.runs > 1 ? copyBootedGame(loaded, content, world)
                                           : bootGame(options.content, world);
        if (options.runs == 1) printSnapshotNote(game, options.content, err);
        if (!game.ok) {
            printProblems(game, options.content, err);
            return kExitBadContent;
        }
        // The catalogues arrive with the content, so this has to follow the boot, and startGame
        // expects a language already checked. With no --lang the answer is ignored.
        if (std::string problem = unknownLanguageProblem(world, options.lang);
            !options.lang.empty() && !problem.empty()) {
            err << "shopalong: --lang " << options.lang << ": " << problem << "\n";
            return kExitUsage;
        }
        startGame(game, world, options.lang, eng::environmentLanguages());

        game::autoplay::RunSettings settings;
        settings.monkey = options.monkey;
        settings.seed = seed;
        settings.tapsOnly = options.tapsOnly;
        game::autoplay::RunOutcome outcome = game::autoplay::playStores(world, settings);
        visits += outcome.visitsDone;
        simulated += outcome.seconds;
        if (outcome.finished) {
            ++passed;
            // A game that ended on the resting screen has also passed, so rested is a part of
            // passed and not a third outcome.
            rested += outcome.rested ? 1 : 0;
            continue;
        }
        ++failed;
        err << "shopalong: autoplay stuck: seed " << seed << ", store " << outcome.store
            << " (visit " << outcome.store << " of 10), " << outcome.problem << ", at "
            << fixed(outcome.seconds, 2) << " s\n";
        const auto& lines = recorded.trace.lines();
        std::size_t from = lines.size() > kTraceLinesShown ? lines.size() - kTraceLinesShown : 0;
        for (std::size_t i = from; i < lines.size(); ++i)
            err << "    " << TraceRecorder::format(lines[i]) << "\n";
        // The picture has to be taken inside the loop body, while this game's world still exists.
        // If it fails, its problem is printed in place of the path and the exit code stays the
        // same.
        if (!options.shots.empty() && makeShots) {
            std::string file = "stuck-seed" + std::to_string(seed) + ".png";
            std::string problem =
                makeShots(options.shots, world, game.atlasPath, game.fontPath, recorded.log)(file);
            err << "    " << (problem.empty() ? "picture: " + options.shots + "/" + file : problem)
                << "\n";
        }
    }
    // Visits and seconds include what stuck games managed before they stopped.
    out << "autoplay: " << options.runs << " game" << (options.runs == 1 ? "" : "s") << ", "
        << visits << " store visits ended at home, " << failed << " stuck, "
        << (rested > 0 ? std::to_string(rested) + " ended on the resting screen, " : "")
        << fixed(simulated, 0) << " s of simulated play"
        << (options.monkey > 0 ? ", monkey " + std::to_string(options.monkey) : "") << "\n";
    out << "autoplay: " << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? kExitOk : kExitFailed;
}

} // namespace host
