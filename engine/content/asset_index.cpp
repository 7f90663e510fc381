#include "engine/content/asset_index.hpp"

#include "engine/content/json_text.hpp"

namespace eng {

namespace {

void loadPictures(const ContentSource& source, Problems& problems, AssetIndex& index) {
    Problems::At at(problems, {kAtlasIndexFile, "", ""});
    std::optional<std::string> text = source.read(kAtlasIndexFile);
    if (!text) {
        problems.add("no such file (the build bakes it from content/pictures.json)");
        return;
    }
    ParsedJson parsed = parseContentJson(*text);
    if (!parsed.ok) {
        problems.add(parsed.error);
        return;
    }
    if (std::string error = index.pictures.loadAtlasIndex(*text); !error.empty()) {
        problems.add(error);
        return;
    }
    for (auto& [name, entry] : parsed.value["pictures"].items())
        index.pictureNames.push_back(name);
    index.picturesKnown = true;
    const std::string image = "pictures/" + index.pictures.atlasImage();
    if (!source.exists(image)) {
        problems.add("its image \"" + index.pictures.atlasImage() + "\" does not exist");
        return;
    }
    index.atlasPath = source.locate(image);
}

void loadSounds(const ContentSource& source, Problems& problems, AssetIndex& index) {
    Problems::At at(problems, {kSoundIndexFile, "", ""});
    std::optional<std::string> text = source.read(kSoundIndexFile);
    if (!text) {
        problems.add("no such file (the build writes it with the sounds)");
        return;
    }
    ParsedJson parsed = parseContentJson(*text);
    if (!parsed.ok) {
        problems.add(parsed.error);
        return;
    }
    if (!parsed.value.is_object()) {
        problems.add("expected an object of clip name -> file, got " + shortJson(parsed.value));
        return;
    }
    // A clip whose file is missing is still a known name: one problem, not one per use.
    for (auto& [name, file] : parsed.value.items()) {
        index.clipNames.push_back(name);
        if (!file.is_string() || file.get_ref<const std::string&>().empty()) {
            problems.add("clip \"" + name + "\": expected a file name, got " + shortJson(file));
            index.clips[name];
            continue;
        }
        const std::string path = "sounds/" + file.get<std::string>();
        if (!source.exists(path))
            problems.add("clip \"" + name + "\": its file \"" + file.get<std::string>() +
                         "\" does not exist");
        index.clips[name] = source.locate(path);
    }
    index.clipsKnown = true;
}

} // namespace

AssetIndex loadAssetIndex(const ContentSource& source, Problems& problems) {
    AssetIndex index;
    loadPictures(source, problems, index);
    loadSounds(source, problems, index);
    return index;
}

} // namespace eng
