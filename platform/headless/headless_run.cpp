/*
 * Plays the game without a window, from a script or, with none given, up to a time limit, and can
 * also check the content without playing. A run parses the script, builds the services and the
 * world, boots the content into that world, checks the language, starts the game and hands the
 * commands to a runner. The order matters: the language can only be looked up in a booted world,
 * and a stage that fails returns its exit code at once. The content check shares the boot step but
 * stops before the game starts.
 */
#include "platform/headless/headless_run.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/file_read.hpp"
#include "engine/platform/printable_text.hpp"
#include "engine/prefs/file_preferences.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/text/language_choice.hpp"
#include "game/ads/ads_test_scene_script.hpp"
#include "platform/boot/exit_codes.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/boot/trace_recorder.hpp"
#include "platform/headless/recorded_game.hpp"
#include "platform/headless/script.hpp"

#include <memory>

namespace host {

namespace {

// Returns true only when the file could be read and no line was malformed. Otherwise the reason
// has already been written to `err`, so the caller just has to choose an exit code.
bool readScript(const std::string& path, Script& script, std::ostream& err) {
    eng::BoundedRead file = eng::readFileBounded(path, eng::kMaxScriptFileBytes);
    if (!file.ok()) {
        err << "shopalong: cannot read the script " << eng::printableText(path) << ": "
            << file.error << "\n";
        return false;
    }
    ScriptFiles files;
    files.mainPath = path;
    // Included files get the same size limit as the main script. `text` is filled even when the
    // read fails, so the returned bool decides whether it may be used.
    files.read = [](const std::string& included, std::string& text, std::string& error) {
        eng::BoundedRead f = eng::readFileBounded(included, eng::kMaxScriptFileBytes);
        if (!f.ok()) error = f.error;
        text = std::move(f.bytes);
        return f.ok();
    };
    script = parseScript(file.bytes, &files);
    // A file of garbage has a problem on every line: the first few tell what is wrong.
    constexpr std::size_t kShown = 20;
    const std::string name = eng::printableText(path);
    // With 23 malformed lines, 20 are printed and the closing line counts the 3 left over.
    for (std::size_t i = 0; i < script.errors.size() && i < kShown; ++i) {
        const ScriptError& e = script.errors[i];
        // A problem without a file name belongs to the main script, so that script's own path is
        // printed for it.
        err << (e.file.empty() ? name : eng::printableText(e.file)) << ":" << e.line << ": "
            << eng::printableText(e.problem, 300) << ": " << eng::printableText(e.source, 200)
            << "\n";
    }
    if (script.errors.size() > kShown)
        err << name << ": … and " << script.errors.size() - kShown << " more malformed lines\n";
    return script.errors.empty();
}

} // namespace

int runHeadless(const Options& options, const ShotsMaker& makeShots, std::ostream& out,
                std::ostream& err) {
    // The whole script is read before the game starts: a malformed one never half-runs.
    Script script;
    if (!options.script.empty() && !readScript(options.script, script, err)) return kExitUsage;

    // A null stream means trace lines are recorded but not printed. Without a seed the game uses
    // 1, so two plain runs start from the same random state.
    RecordedGame recorded(options.trace ? &out : nullptr, err, options.prefs,
                          options.seed.value_or(1));
    // Counted from the start: a long run keeps only its latest trace lines.
    for (const Command& c : script.commands)
        if (c.kind == Command::Kind::ExpectTrace) recorded.trace.watch(c.name);
    // These references point into `recorded`, which is declared before the booted game and the
    // runner and therefore outlives both.
    eng::World& world = *recorded.world;
    TraceRecorder& trace = recorded.trace;
    eng::Log& log = recorded.log;
    eng::Preferences& prefs = *recorded.prefs;
    // The screen size and the date are set before the content boots, so the boot already runs with
    // them.
    recorded.showOn(options.screenWidth, options.screenHeight);
    if (options.date) recorded.clock.setNow(*options.date);

    BootedGame game = bootGame(options.content, world);
    // The note comes before the check of `ok`, so it is given for a failed boot too.
    printSnapshotNote(game, options.content, err);
    if (!game.ok) {
        printProblems(game, options.content, err);
        return kExitBadContent;
    }
    // The problem is worked out first and then ignored when no --lang was given; an unknown
    // language ends the run before the game starts.
    if (std::string problem = unknownLanguageProblem(world, options.lang);
        !options.lang.empty() && !problem.empty()) {
        err << "shopalong: --lang " << options.lang << ": " << problem << "\n";
        return kExitUsage;
    }
    startGame(game, world, options.lang, eng::environmentLanguages());
    if (options.adsTest) game::AdsTestSceneScript::open(world);

    // Stays an empty function unless a folder was named and a maker supplied. It is made only now
    // because the atlas and font paths come from the boot.
    ScriptRunner::ShotWriter shots;
    if (!options.shots.empty() && makeShots)
        shots = makeShots(options.shots, world, game.atlasPath, game.fontPath, log);

    RunSettings settings;
    settings.maxSeconds = options.maxSeconds;
    settings.scriptName = options.script.empty() ? "shopalong" : options.script;
    ScriptRunner runner(world, trace, prefs, settings, shots, err);
    // This is the clock the world's services already use, so the runner and the game share one
    // calendar.
    runner.useClock(&recorded.clock);
    RunResult result = options.script.empty() ? runner.runToLimit() : runner.run(script.commands);
    if (!result.message.empty()) err << eng::printableText(result.message) << "\n";
    return result.exitCode;
}

// Builds a world with only a log and a trace of its own, because the content is loaded and never
// played.
int validateContent(const std::string& contentDir, std::ostream& out, std::ostream& err,
                    const MediaCheck& checkMedia) {
    TraceRecorder trace;
    TraceLog log(trace, err);
    eng::Services services;
    services.log = &log;
    services.trace = &trace;
    eng::World world(services);
    // The authors' check reads every file, whatever snapshot there is.
    BootedGame game = bootGame(contentDir, world, {eng::ContentRead::Full});
    // The media check needs the paths found by the boot, so it runs only after a good one. Its
    // result then decides: one undecodable atlas gives one problem line, `ok` turns false and
    // kExitBadContent is returned.
    if (game.ok && checkMedia) {
        game.problems = checkMedia(contentDir, game.atlasPath, game.fontPath);
        game.ok = game.problems.empty();
    }
    if (!game.ok) {
        printProblems(game, contentDir, err);
        return kExitBadContent;
    }
    out << "shopalong: the content in " << eng::printableText(contentDir) << " is sound\n";
    return kExitOk;
}

} // namespace host
