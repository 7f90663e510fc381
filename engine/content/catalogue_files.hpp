// The message catalogues game.json lists: "languages": ["en", "es", …], each read from
// lang/CODE.po. The first language is the one the others fall back to.
#pragma once

#include "engine/content/content_source.hpp"
#include "engine/content/problems.hpp"
#include "engine/text/messages.hpp"

#include <memory>
#include <string>
#include <vector>

namespace eng {

inline std::string catalogueFile(const std::string& code) {
    return "lang/" + code + ".po";
}

// A language code as the content writes it: "en", "pt_BR" (two or three lower-case letters,
// then perhaps "_" and two upper-case ones).
bool validLanguageCode(std::string_view code);

// Reads every listed catalogue; a missing or damaged one is a problem with its file and line.
std::shared_ptr<const Languages> readCatalogues(const ContentSource& source,
                                                const std::vector<std::string>& codes,
                                                Problems& problems);

} // namespace eng
