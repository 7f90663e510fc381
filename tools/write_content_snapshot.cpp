// Reads a content folder in full, as the game does without a snapshot, and when it is sound
// writes the snapshot of its expanded templates into it (engine/content/expanded_snapshot.hpp),
// which later starts read instead of expanding every template again.
//
//   write_content_snapshot DIR
//
// Exit code 0 when written, 3 when the content has problems (each listed), 2 on wrong usage,
// 1 when the file cannot be written.
#include "engine/content/expanded_snapshot.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services.hpp"
#include "engine/prefs/durable_file.hpp"
#include "platform/boot/exit_codes.hpp"
#include "platform/boot/game_boot.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_content_snapshot DIR\n";
        return host::kExitUsage;
    }
    const std::string dir = argv[1];
    eng::Services services;
    eng::World world(services);
    eng::LoadOptions options;
    options.read = eng::ContentRead::Full;
    options.makeSnapshot = true;
    eng::LoadResult loaded =
        eng::loadContent(eng::FolderSource(dir), world, host::everyComponentType(), options);
    if (!loaded.ok || loaded.snapshot.empty()) {
        host::BootedGame refused;
        refused.problems = loaded.problems;
        host::printProblems(refused, dir, std::cerr);
        return host::kExitBadContent;
    }
    // Written whole beside, then put in place: a start never finds half a snapshot.
    const std::filesystem::path target = std::filesystem::path(dir) / eng::kExpandedSnapshotFile;
    if (std::string failed = eng::replaceFileDurably(target.string(), loaded.snapshot);
        !failed.empty()) {
        std::cerr << "write_content_snapshot: cannot write " << target.string() << ": " << failed
                  << "\n";
        return 1;
    }
    std::cout << "write_content_snapshot: " << target.string() << ", " << loaded.snapshot.size()
              << " bytes\n";
    return 0;
}
