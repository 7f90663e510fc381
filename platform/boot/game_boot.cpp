#include "platform/boot/game_boot.hpp"

#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/printable_text.hpp"
#include "game/register_components.hpp"

namespace host {

BootedGame bootGame(const std::string& contentDir, eng::World& world) {
    return bootGame(eng::FolderSource(contentDir), world);
}

namespace {

eng::ComponentRegistry everyComponentType() {
    eng::ComponentRegistry registry;
    eng::registerEngineComponents(registry);
    game::registerComponents(registry);
    return registry;
}

} // namespace

BootedGame bootGame(const eng::ContentSource& source, eng::World& world) {
    eng::LoadResult loaded = eng::loadContent(source, world, everyComponentType());
    BootedGame out;
    out.ok = loaded.ok && loaded.boot;
    out.problems = loaded.problems;
    if (loaded.ok && !loaded.boot) out.problems.push_back("the content has no boot scene");
    out.boot = loaded.boot;
    out.clipFiles = loaded.clips;
    out.atlasPath = loaded.atlasPath;
    out.fontPath = loaded.fontPath;
    out.manifestSections = std::move(loaded.sections);
    if (loaded.boot) out.templates.push_back(loaded.boot);
    out.templates.insert(out.templates.end(), loaded.templates.begin(), loaded.templates.end());
    return out;
}

BootedGame copyBootedGame(const BootedGame& loaded, const eng::World& content, eng::World& game) {
    BootedGame out = loaded;
    if (!loaded.ok) return out;
    std::vector<eng::Object*> copies = game.copyTemplatesFrom(content, loaded.templates);
    out.templates.assign(copies.begin(), copies.end());
    out.boot = copies.front();
    // The picture catalogue is the process's already.
    eng::applyManifestSections(loaded.manifestSections, game, everyComponentType());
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
