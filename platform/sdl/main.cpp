// shopalong: the desktop window, or with --headless the runner for scripts and tests.
#include "engine/core/world.hpp"
#include "engine/platform/printable_text.hpp"
#include "platform/headless/command_line.hpp"
#include "platform/headless/exit_codes.hpp"
#include "platform/headless/headless_autoplay.hpp"
#include "platform/headless/headless_run.hpp"
#include "platform/sdl/desktop_host.hpp"
#include "platform/sdl/media_files.hpp"
#include "platform/sdl/png_shots.hpp"
#include "platform/sdl/sdl_libraries.hpp"

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#ifndef SHOPALONG_CONTENT_DIR
#define SHOPALONG_CONTENT_DIR "content"
#endif

namespace {

host::ScriptRunner::ShotWriter pngShots(const std::string& folder, const eng::World& world,
                                        const std::string& atlasPath, const std::string& fontPath,
                                        eng::Log& log) {
    auto shots =
        std::make_shared<host::PngShots>(folder, world.screenSize(), atlasPath, fontPath, log);
    return [shots, &world](const std::string& file) { return shots->write(world, file); };
}

int run(int argc, char** argv) {
    const std::string defaultContent = SHOPALONG_CONTENT_DIR;
    host::ParsedOptions parsed =
        host::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), defaultContent);
    if (!parsed.error.empty()) {
        std::cerr << "shopalong: " << eng::printableText(parsed.error, 300)
                  << " (see shopalong --help)\n";
        return host::kExitUsage;
    }
    const host::Options& options = parsed.options;
    if (options.help) {
        std::cout << host::usageText(defaultContent);
        return host::kExitOk;
    }
    if (options.validate) {
        host::SdlLibraries libraries(0);
        if (!libraries.ok()) {
            std::cerr << "shopalong: cannot start the picture and font decoders: "
                      << libraries.error() << "\n";
            return host::kExitUsage;
        }
        return host::validateContent(options.content, std::cout, std::cerr, host::checkMedia);
    }
    if (options.headless && options.autoplay)
        return host::runHeadlessAutoplay(options, pngShots, std::cout, std::cerr);
    if (options.headless) return host::runHeadless(options, pngShots, std::cout, std::cerr);
    return host::runDesktop(options);
}

} // namespace

int main(int argc, char** argv) {
    // The world contains every failure of the game's callbacks; this is for the host's own.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "shopalong: stopped by an unexpected failure: " << e.what() << "\n";
        return host::kExitFailed;
    }
}
