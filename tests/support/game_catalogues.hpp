// The game's own message catalogues (build/content/lang) in a world built in code, so that a
// test sees the texts a player sees: `useGameCatalogues(world)` shows English, and
// eng::showLanguage(world, "uk") any other.
#pragma once

#include "engine/content/catalogue_files.hpp"
#include "engine/content/content_source.hpp"
#include "engine/text/messages.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace eng::test {

inline const std::vector<std::string>& gameLanguages() {
    static const std::vector<std::string> codes = {"en", "es", "fr", "de", "pt_BR", "uk"};
    return codes;
}

inline void useGameCatalogues(World& world) {
    Problems problems;
    auto languages = readCatalogues(FolderSource(SHOPALONG_CONTENT_DIR), gameLanguages(), problems);
    if (!problems.empty())
        throw std::runtime_error("the game's catalogues: " + problems.lines()[0]);
    messages(world).setLanguages(languages);
}

} // namespace eng::test
