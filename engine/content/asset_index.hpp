// The pictures and sound clips content may name, read from the indexes the build writes:
//   pictures/atlas.json  {"image": "atlas.png", "pictures": {"star": {"x", "y", "w", "h"}, …}}
//   sounds/sounds.json   {"click": "click.wav", …}   (files beside the index)
#pragma once

#include "engine/content/content_source.hpp"
#include "engine/content/problems.hpp"
#include "engine/render/picture_catalog.hpp"
#include "engine/text/messages.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AssetIndex {
    // False when an index could not be read: names of that kind then go unchecked, so that
    // one broken index is one problem, not one per use.
    bool picturesKnown = false;
    bool clipsKnown = false;
    PictureCatalog pictures;
    std::vector<std::string> pictureNames;
    std::map<std::string, std::string> clips; // clip name -> file as the host opens it
    std::vector<std::string> clipNames;
    std::string atlasPath; // the atlas image as the host opens it
    // The catalogues game.json lists; without a "languages" key every message is unknown.
    bool languagesKnown = false;
    std::shared_ptr<const Languages> languages;

    bool hasPicture(const std::string& name) const { return pictures.find(name) != nullptr; }
    bool hasClip(const std::string& name) const { return clips.count(name) != 0; }
};

inline constexpr const char* kAtlasIndexFile = "pictures/atlas.json";
inline constexpr const char* kSoundIndexFile = "sounds/sounds.json";

AssetIndex loadAssetIndex(const ContentSource& source, Problems& problems);

} // namespace eng
