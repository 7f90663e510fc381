/*
 * Takes the content from its source to a running first scene. bootGame() loads it into a world and
 * gathers the outcome in a BootedGame; copyBootedGame() can carry that result over into another
 * world without loading again; startGame() then picks the language and loads the boot scene.
 * Failures are collected as problems in the result, which printProblems() writes out.
 */
#include "platform/boot/game_boot.hpp"

#include "engine/audio/language_clips.hpp"
#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_source.hpp"
#include "engine/content/expanded_snapshot.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/printable_text.hpp"
#include "engine/platform/services.hpp"
#include "engine/text/language_choice.hpp"
#include "engine/text/messages.hpp"
#include "game/register_components.hpp"

namespace host {

BootedGame bootGame(const std::string& contentDir, eng::World& world,
                    const eng::LoadOptions& options) {
    return bootGame(eng::FolderSource(contentDir), world, options);
}

// Loading and copying both build their registry here, so the manifest sections are read against
// the same component types in either case.
eng::ComponentRegistry everyComponentType() {
    eng::ComponentRegistry registry;
    eng::registerEngineComponents(registry);
    game::registerComponents(registry);
    return registry;
}

BootedGame bootGame(const eng::ContentSource& source, eng::World& world,
                    const eng::LoadOptions& options) {
    eng::LoadResult loaded = eng::loadContent(source, world, everyComponentType(), options);
    BootedGame out;
    // Content that loads but names no boot scene is not usable either. The extra problem is added
    // only when the load itself went well, so a failed load reports just its own problems.
    out.ok = loaded.ok && loaded.boot;
    out.problems = loaded.problems;
    if (loaded.ok && !loaded.boot) out.problems.push_back("the content has no boot scene");
    out.boot = loaded.boot;
    out.clipFiles = loaded.clips;
    out.atlasPath = loaded.atlasPath;
    out.fontPath = loaded.fontPath;
    out.languages = eng::messages(world).languages();
    out.manifestSections = std::move(loaded.sections);
    out.snapshotNote = std::move(loaded.snapshotNote);
    // The boot scene goes first; copyBootedGame() relies on that place to find its copy.
    if (loaded.boot) out.templates.push_back(loaded.boot);
    out.templates.insert(out.templates.end(), loaded.templates.begin(), loaded.templates.end());
    return out;
}

BootedGame copyBootedGame(const BootedGame& loaded, const eng::World& content, eng::World& game) {
    // Starts as a full copy, so templates and boot still point into the content world until they
    // are replaced below. A failed load goes back as it is, with its problems.
    BootedGame out = loaded;
    if (!loaded.ok) return out;
    std::vector<eng::Object*> copies = game.copyTemplatesFrom(content, loaded.templates);
    out.templates.assign(copies.begin(), copies.end());
    // The front copy is the boot scene because bootGame() put it first, and with ok set the list
    // has at least that entry.
    out.boot = copies.front();
    // The picture catalogue is the process's already.
    eng::applyManifestSections(loaded.manifestSections, game, everyComponentType());
    eng::messages(game).setLanguages(loaded.languages);
    std::set<std::string, std::less<>> clips;
    // Only the clip names are handed on here; the file paths stay in clipFiles.
    for (const auto& [clip, file] : loaded.clipFiles)
        clips.insert(clip);
    eng::languageClips(game).setClips(std::move(clips));
    return out;
}

// Needs a game whose ok is set, since boot is dereferenced. The language is chosen before the
// scene loads, so objects that read messages as they start already get the chosen one.
void startGame(const BootedGame& game, eng::World& world, const std::string& requestedLanguage,
               const std::vector<std::string>& deviceLanguages) {
    eng::LanguageWish wish;
    wish.requested = requestedLanguage;
    wish.saved = eng::languageFromPrefValue(world.services().prefs->getInt(eng::kLanguagePrefKey));
    wish.device = deviceLanguages;
    std::vector<std::string> available;
    if (const auto& languages = eng::messages(world).languages())
        for (const eng::Language& l : *languages)
            available.push_back(l.code);
    std::string chosen = eng::chooseLanguage(available, wish);
    // With no language chosen, the world keeps the one it has.
    if (!chosen.empty()) eng::messages(world).choose(chosen);
    world.loadScene(*game.boot);
}

// An empty result means the language is available. With catalogues en and de, asking for "fr"
// gives: the content has no catalogue for "fr"; it has en, de.
std::string unknownLanguageProblem(eng::World& world, const std::string& code) {
    const auto& languages = eng::messages(world).languages();
    std::string known;
    if (languages)
        for (const eng::Language& l : *languages) {
            if (l.code == code) return "";
            known += (known.empty() ? "" : ", ") + l.code;
        }
    if (known.empty()) return "the content has no catalogue of messages";
    return "the content has no catalogue for \"" + code + "\"; it has " + known;
}

void printSnapshotNote(const BootedGame& game, const std::string& contentDir, std::ostream& out) {
    if (game.snapshotNote.empty()) return;
    out << "shopalong: the templates in " << eng::printableText(contentDir)
        << " were read in full: their snapshot " << eng::kExpandedSnapshotFile
        << " was passed over, " << eng::printableText(game.snapshotNote) << "\n";
}

void printProblems(const BootedGame& game, const std::string& contentDir, std::ostream& out) {
    std::size_t n = game.problems.size();
    out << "shopalong: the content in " << eng::printableText(contentDir) << " cannot be used";
    // One problem reads ", 1 problem:", three read ", 3 problems:", and with none the line ends
    // after "cannot be used".
    if (n > 0) out << ", " << n << " problem" << (n == 1 ? "" : "s") << ":";
    out << "\n";
    for (const std::string& p : game.problems)
        out << "  " << eng::printableText(p) << "\n";
}

} // namespace host
