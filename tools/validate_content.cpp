// Checks a content folder the way the game does at start and lists every problem, one line
// each as "file: object path: problem".
//
//   validate_content DIR
//
// Exit code 0 when the content is sound, 1 when it has problems, 2 on wrong usage.
#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/core/world.hpp"
#include "game/register_components.hpp"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: validate_content DIR\n";
        return 2;
    }
    const std::string dir = argv[1];

    eng::NullLog log;
    eng::NullTrace trace;
    eng::NullUrlOpener urls;
    eng::NullDisplay display;
    eng::NullAudio audio;
    eng::Services services;
    services.log = &log;
    services.trace = &trace;
    services.urls = &urls;
    services.display = &display;
    services.audio = &audio;
    eng::World world(services);

    eng::ComponentRegistry registry;
    eng::registerEngineComponents(registry);
    game::registerComponents(registry);
    eng::LoadResult result = eng::loadContent(dir, world, registry);

    if (result.ok) {
        std::cout << dir << ": the content is sound (" << result.templates.size()
                  << " templates and the boot scene)\n";
        return 0;
    }
    std::size_t n = result.problems.size();
    std::cout << dir << ": the content has " << n << " problem" << (n == 1 ? "" : "s") << ":\n";
    for (const std::string& p : result.problems)
        std::cout << "  " << p << "\n";
    return 1;
}
