#include "platform/boot/game_boot.hpp"

#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/printable_text.hpp"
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
    return out;
}

void startGame(const BootedGame& game, eng::World& world) {
    world.loadScene(*game.boot);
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
