// Loads the game's content: the manifest game.json, every template it lists (built as template
// objects in the world), the picture and sound indexes. The whole content is checked on the way
// and broken content is refused with every problem found, each one line
// "file: object path: problem". Bad input never crashes the loader. docs/content.md describes
// the format.
#pragma once

#include "engine/content/component_registry.hpp"
#include "engine/content/content_source.hpp"

#include <map>
#include <string>
#include <vector>

namespace eng {

class Object;
class World;

// How the templates are read: from the snapshot of their expanded trees the build writes
// (expanded_snapshot.hpp) when it is current for these files and this code, else in full; or
// always in full (the authors' check).
enum class ContentRead { SnapshotWhenCurrent, Full };

struct LoadOptions {
    ContentRead read = ContentRead::SnapshotWhenCurrent;
    // After a full read that found no problem, LoadResult::snapshot holds the snapshot's bytes.
    bool makeSnapshot = false;
};

struct LoadResult {
    bool ok = false;
    std::vector<std::string> problems;
    Object* boot = nullptr;         // the boot scene's template root
    std::vector<Object*> templates; // roots of the templates game.json lists, in its order
    std::map<std::string, std::string> clips; // sound clip name -> file as the host opens it
    std::string atlasPath;                    // the picture atlas image
    std::string fontPath;                     // the font game.json names (empty when it names none)
    nlohmann::json sections = nlohmann::json::object(); // game.json's sections, as read
    // Why the snapshot was passed over ("there is none", "screens/level3.json has changed since
    // it was made"); empty when it was used or a full read was asked for.
    std::string snapshotNote;
    std::string snapshot; // as LoadOptions::makeSnapshot asks
};

// Loads the content folder `dir`. On success the templates are in `world` and the picture
// catalogue of `world` (pictureCatalog) holds the atlas index. On failure nothing is kept: the
// half-built templates are removed (at the end of the world's next frame) and the picture
// catalogue is left as it was.
LoadResult loadContent(const std::string& dir, World& world, const ComponentRegistry& registry);
LoadResult loadContent(const ContentSource& source, World& world, const ComponentRegistry& registry,
                       const LoadOptions& options = {});

// Gives `world` what game.json's sections (as a load kept them in `sections`) set for the world
// that load went into: content loaded once serves other worlds this way.
void applyManifestSections(const nlohmann::json& sections, World& world,
                           const ComponentRegistry& registry);

inline constexpr const char* kManifestFile = "game.json";

} // namespace eng
