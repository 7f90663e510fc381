// The game as every host starts it (desktop, headless runner, web): the engine's and the
// game's component types registered, the content read and checked, and the boot scene loaded.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/text/messages.hpp"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace eng {
class ContentSource;
class Object;
class World;
} // namespace eng

namespace host {

struct BootedGame {
    bool ok = false;
    const eng::Object* boot = nullptr;         // the boot scene template
    std::vector<const eng::Object*> templates; // every template the content made, boot first
    std::vector<std::string> problems; // every problem with the content, when it did not load
    std::map<std::string, std::string> clipFiles; // sound clip name -> file
    std::string atlasPath;
    std::string fontPath;
    std::shared_ptr<const eng::Languages> languages; // the message catalogues
    nlohmann::json manifestSections;                 // what game.json's sections set for a world
    std::string snapshotNote; // why the templates were read in full (eng::LoadResult)
};

// The engine's and the game's component types.
eng::ComponentRegistry everyComponentType();
// Loads and checks the content of `contentDir` into `world` (templates only).
BootedGame bootGame(const std::string& contentDir, eng::World& world,
                    const eng::LoadOptions& options = {});
// The same from any source of content files (the web page's package and fetched files).
BootedGame bootGame(const eng::ContentSource& source, eng::World& world,
                    const eng::LoadOptions& options = {});
// Content read once for many games in one process: `loaded` was booted into `content`, a world
// of its own that keeps only templates; `game` takes a copy of its templates and settings.
BootedGame copyBootedGame(const BootedGame& loaded, const eng::World& content, eng::World& game);
// Loads the boot scene: the game begins, in the language eng::chooseLanguage picks from
// `requestedLanguage` (--lang; the host has checked it with unknownLanguageProblem), the
// grown-up's saved choice and the device's languages, most wanted first.
void startGame(const BootedGame& game, eng::World& world, const std::string& requestedLanguage = "",
               const std::vector<std::string>& deviceLanguages = {});
// Why `code` cannot be shown ("the content has no catalogue for it; it has en, es"), or "".
std::string unknownLanguageProblem(eng::World& world, const std::string& code);

// "shopalong: the templates in DIR were read in full: …", when the snapshot was passed over.
void printSnapshotNote(const BootedGame& game, const std::string& contentDir, std::ostream& out);
// "shopalong: the content in DIR has N problems:" and one problem a line.
void printProblems(const BootedGame& game, const std::string& contentDir, std::ostream& out);

} // namespace host
