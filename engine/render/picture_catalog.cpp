/*
 * Fills and searches the table of pictures by name. JSON text is parsed first and then takes the
 * same path as an index that came already parsed. That path gathers the entries in a local list
 * and touches the catalogue only after the last one has passed, so a bad entry anywhere changes
 * nothing. A name already in the table is overwritten and the others stay, so several indexes can
 * add up.
 */
#include "engine/render/picture_catalog.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

namespace eng {

const PictureInfo* PictureCatalog::find(std::string_view name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

std::string PictureCatalog::loadAtlasIndex(std::string_view json) {
    // The false turns exceptions off: malformed text gives a discarded value, which the next line
    // tests.
    nlohmann::json index = nlohmann::json::parse(json, nullptr, false);
    if (index.is_discarded()) return "the atlas index is not a JSON object";
    return loadParsedAtlasIndex(index);
}

std::string PictureCatalog::loadParsedAtlasIndex(const nlohmann::json& index) {
    if (!index.is_object()) return "the atlas index is not a JSON object";
    auto image = index.find("image");
    if (image == index.end() || !image->is_string()) return "the atlas index names no image";
    auto pictures = index.find("pictures");
    if (pictures == index.end() || !pictures->is_object())
        return "the atlas index has no \"pictures\" object";

    std::vector<std::pair<std::string, PictureInfo>> read;
    for (auto& [name, entry] : pictures->items()) {
        float v[4];
        const char* keys[4] = {"x", "y", "w", "h"};
        for (int i = 0; i < 4; ++i) {
            auto k = entry.is_object() ? entry.find(keys[i]) : entry.end();
            if (!entry.is_object() || k == entry.end() || !k->is_number())
                return "picture " + name + ": \"" + keys[i] + "\" is missing or not a number";
            // Atlas coordinates are pixels of a picture of at most a few thousand pixels.
            if (!(std::fabs(k->get<double>()) <= 1e6))
                return "picture " + name + ": \"" + keys[i] + "\" is far outside any atlas";
            // The bound was checked on the double, so narrowing to float cannot overflow; its
            // negated form turns a NaN away too.
            v[i] = k->get<float>();
        }
        if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0)
            return "picture " + name + ": its rectangle is empty or outside the atlas";
        // The native size is the atlas rectangle's own: w 109 and h 109 give a picture of 109 x
        // 109.
        read.push_back({name, {v[2], v[3], {v[0], v[1], v[2], v[3]}}});
    }
    atlasImage_ = image->get<std::string>();
    for (auto& [name, info] : read)
        pictures_[name] = info;
    ++version_;
    return {};
}

PictureCatalog& pictureCatalog(const World&) {
    static PictureCatalog catalog;
    return catalog;
}

} // namespace eng
