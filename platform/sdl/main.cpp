// shopalong: the desktop window, or with --headless the runner for scripts and tests. The
// window and the screenshots come from the module shopalong-sdl.so (see sdl_module.hpp).
#include "engine/core/world.hpp"
#include "engine/platform/printable_text.hpp"
#include "platform/boot/exit_codes.hpp"
#include "platform/headless/command_line.hpp"
#include "platform/headless/headless_autoplay.hpp"
#include "platform/headless/headless_run.hpp"
#include "platform/sdl/sdl_module.hpp"
#include "platform/sdl/start_report.hpp"

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#ifndef SHOPALONG_CONTENT_DIR
#define SHOPALONG_CONTENT_DIR "content"
#endif

namespace {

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
    // --validate decodes the atlas and the font too: the SDL module does that part.
    if (options.validate) return host::validateFromModule(options.content);
    if (options.headless && options.autoplay)
        return host::runHeadlessAutoplay(options, host::pngShotsFromModule, std::cout, std::cerr);
    if (options.headless)
        return host::runHeadless(options, host::pngShotsFromModule, std::cout, std::cerr);
    return host::runDesktopFromModule(options);
}

} // namespace

int main(int argc, char** argv) {
    host::StartReport::instance(); // its clock starts here
    // The world contains every failure of the game's callbacks; this is for the host's own.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "shopalong: stopped by an unexpected failure: " << e.what() << "\n";
        return host::kExitFailed;
    }
}
