#include "platform/boot/game_boot.hpp"

#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/printable_text.hpp"
#include "engine/platform/services.hpp"
#include "engine/text/language_choice.hpp"
#include "engine/text/messages.hpp"
#include "game/register_components.hpp"
#include "game/shell/child_safety.hpp"

#include <algorithm>

namespace host {

BootedGame bootGame(const std::string& contentDir, eng::World& world) {
    return bootGame(eng::FolderSource(contentDir), world);
}

BootedGame bootGame(const eng::ContentSource& source, eng::World& world) {
    eng::ComponentRegistry registry;
    eng::registerEngineComponents(registry);
    game::registerComponents(registry);
    eng::LoadResult loaded = eng::loadContent(source, world, registry);
    BootedGame out;
    out.ok = loaded.ok && loaded.boot;
    out.problems = loaded.problems;
    if (loaded.ok && !loaded.boot) out.problems.push_back("the content has no boot scene");
    out.boot = loaded.boot;
    out.clipFiles = loaded.clips;
    out.atlasPath = loaded.atlasPath;
    out.fontPath = loaded.fontPath;
    return out;
}

BootedGame copyBootedGame(const BootedGame& loaded, eng::World& content, eng::World& game) {
    BootedGame out = loaded;
    if (!loaded.ok) return out;
    const std::size_t first = game.templateRoots().size();
    game.copyTemplatesFrom(content);
    const auto& from = content.templateRoots();
    const auto boot = std::find(from.begin(), from.end(), loaded.boot) - from.begin();
    out.boot = game.templateRoots()[first + static_cast<std::size_t>(boot)];
    // What game.json's sections set for the world (the picture catalogue is the process's).
    game::applyChildSafety(game, game::childSafety(content));
    eng::messages(game).setLanguages(eng::messages(content).languages());
    return out;
}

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
    if (!chosen.empty()) eng::messages(world).choose(chosen);
    world.loadScene(*game.boot);
}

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

void printProblems(const BootedGame& game, const std::string& contentDir, std::ostream& out) {
    std::size_t n = game.problems.size();
    out << "shopalong: the content in " << eng::printableText(contentDir) << " cannot be used";
    if (n > 0) out << ", " << n << " problem" << (n == 1 ? "" : "s") << ":";
    out << "\n";
    for (const std::string& p : game.problems)
        out << "  " << eng::printableText(p) << "\n";
}

} // namespace host
