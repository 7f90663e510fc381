/*
 * Reads the atlas index and the sound index into one AssetIndex and adds what is wrong to the
 * problems instead of stopping at the first fault. The two halves are independent, so a broken
 * picture index still lets the sounds load. Each sets its own known flag once its names are
 * listed; a flag left unset means that list could not be read. The atlas image is checked after
 * the picture names are in, so a bad image does not cost the names.
 */
#include "engine/content/asset_index.hpp"

#include "engine/content/json_text.hpp"
#include "engine/render/png_header.hpp"

#include <cstdio>

namespace eng {

namespace {

// The image's header must be a PNG of a size the game decodes, and every picture's rectangle
// must lie inside it. Decoding the pixels is the host's (shopalong --validate does it).
void checkAtlasImage(const ContentSource& source, const std::string& image, Problems& problems,
                     const AssetIndex& index) {
    Problems::At at(problems, {image, "", ""});
    std::string unreadable;
    // Only the head of the file is asked for, as the size stands in the PNG header.
    std::optional<std::string> bytes = source.readHead(image, kPngHeaderBytes, &unreadable);
    if (!bytes) {
        problems.add("cannot be read: " + unreadable);
        return;
    }
    PngHeader header = readPngHeader(*bytes);
    if (!header.problem.empty()) {
        problems.add(header.problem);
        return;
    }
    // From here on the fault lies in the index's rectangles, so problems are filed under the index
    // file and no longer under the image.
    Problems::At inIndex(problems, {kAtlasIndexFile, "", ""});
    for (const std::string& name : index.pictureNames) {
        const PictureInfo* picture = index.pictures.find(name);
        if (!picture) continue;
        const Rect& r = picture->atlas;
        // A rectangle may end exactly on the edge. In an atlas 128 wide, x 100 with w 28 passes,
        // while w 50 reaches 150 and is reported.
        if (r.x + r.w > static_cast<float>(header.width) ||
            r.y + r.h > static_cast<float>(header.height)) {
            // %g prints whole numbers without a tail of zeros, 12 rather than the 12.000000 of
            // std::to_string.
            auto n = [](float v) {
                char text[32];
                std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
                return std::string(text);
            };
            problems.add("picture \"" + name + "\": its rectangle at " + n(r.x) + ", " + n(r.y) +
                         " sized " + n(r.w) + " x " + n(r.h) + " lies outside the " +
                         std::to_string(header.width) + " x " + std::to_string(header.height) +
                         " atlas");
            if (!problems.keeping()) return;
        }
    }
}

void loadPictures(const ContentSource& source, Problems& problems, AssetIndex& index) {
    Problems::At at(problems, {kAtlasIndexFile, "", ""});
    std::string unreadable;
    std::optional<std::string> text = source.read(kAtlasIndexFile, &unreadable);
    if (!text) {
        // The hint about the build depends on this exact text from source.read; if the wording
        // there changes, the plain "cannot be read" message appears instead.
        problems.add(unreadable != "no such file"
                         ? "cannot be read: " + unreadable
                         : "no such file (the build bakes it from content/pictures.json)");
        return;
    }
    ParsedJson parsed = parseContentJson(*text);
    if (!parsed.ok) {
        problems.add(parsed.error);
        return;
    }
    if (std::string error = index.pictures.loadParsedAtlasIndex(parsed.value); !error.empty()) {
        problems.add(error);
        return;
    }
    // Runs only after loadParsedAtlasIndex has accepted the value, since it reads "pictures"
    // without a check of its own.
    for (auto& [name, entry] : parsed.value["pictures"].items())
        index.pictureNames.push_back(name);
    // Set before the image is looked at: the names are complete by now, whatever the checks below
    // report.
    index.picturesKnown = true;
    const std::string image = "pictures/" + index.pictures.atlasImage();
    // The path is built from text in the index, so it is checked before the source is asked about
    // it.
    if (!insideContentFolder(image)) {
        problems.add("its image \"" + index.pictures.atlasImage() + "\": " + kOutsideContentFolder);
        return;
    }
    if (!source.exists(image)) {
        problems.add("its image \"" + index.pictures.atlasImage() + "\" does not exist");
        return;
    }
    checkAtlasImage(source, image, problems, index);
    // Reached even when checkAtlasImage has reported something; the returns above leave atlasPath
    // unset.
    index.atlasPath = source.locate(image);
}

void loadSounds(const ContentSource& source, Problems& problems, AssetIndex& index) {
    Problems::At at(problems, {kSoundIndexFile, "", ""});
    std::string unreadable;
    std::optional<std::string> text = source.read(kSoundIndexFile, &unreadable);
    if (!text) {
        problems.add(unreadable != "no such file"
                         ? "cannot be read: " + unreadable
                         : "no such file (the build writes it with the sounds)");
        return;
    }
    ParsedJson parsed = parseContentJson(*text);
    if (!parsed.ok) {
        problems.add(parsed.error);
        return;
    }
    // items() on an array would hand out "0", "1" and so on as clip names, so the shape is settled
    // first.
    if (!parsed.value.is_object()) {
        problems.add("expected an object of clip name -> file, got " + shortJson(parsed.value));
        return;
    }
    // A clip whose file is missing is still a known name: one problem, not one per use.
    for (auto& [name, file] : parsed.value.items()) {
        index.clipNames.push_back(name);
        if (!file.is_string() || file.get_ref<const std::string&>().empty()) {
            problems.add("clip \"" + name + "\": expected a file name, got " + shortJson(file));
            // Indexing alone makes an empty entry, so the name is found in clips as well as in
            // clipNames.
            index.clips[name];
            continue;
        }
        const std::string path = "sounds/" + file.get<std::string>();
        if (!insideContentFolder(path))
            problems.add("clip \"" + name + "\": its file \"" + file.get<std::string>() +
                         "\": " + kOutsideContentFolder);
        else if (!source.exists(path))
            problems.add("clip \"" + name + "\": its file \"" + file.get<std::string>() +
                         "\" does not exist");
        index.clips[name] = source.locate(path);
    }
    // Single bad clips do not prevent this, since their names are listed too; only an index that
    // cannot be read, parsed or used as an object does.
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
