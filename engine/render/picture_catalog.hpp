// The pictures the content may name: each one's native size in pixels and where it sits in the
// baked atlas. The host (or the content loader) fills it from the atlas index,
//   {"image": "atlas.png", "pictures": {"star": {"x": 0, "y": 0, "w": 109, "h": 109}, ...}}
// and components read it through pictureCatalog(world).
#pragma once

#include "engine/core/math.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class World;

struct PictureInfo {
    float width = 0, height = 0; // native size in pixels
    Rect atlas;                  // source rectangle in the atlas image, in atlas pixels (y down)
};

class PictureCatalog {
  public:
    void add(const std::string& name, PictureInfo info) {
        pictures_[name] = info;
        ++version_;
    }
    const PictureInfo* find(std::string_view name) const;
    std::size_t size() const { return pictures_.size(); }
    void clear() {
        pictures_.clear();
        atlasImage_.clear();
        ++version_;
    }
    // Changes whenever a picture is added or the catalogue cleared: a remembered find() result
    // holds while it stays the same.
    std::uint64_t version() const { return version_; }

    // File name of the atlas image, relative to the index.
    const std::string& atlasImage() const { return atlasImage_; }
    void setAtlasImage(std::string image) { atlasImage_ = std::move(image); }

    // Adds the pictures of an atlas index (JSON text). Returns an empty string on success, or
    // what is wrong with the index; on failure the catalogue is left as it was.
    std::string loadAtlasIndex(std::string_view json);
    // The same, from the index already parsed.
    std::string loadParsedAtlasIndex(const nlohmann::json& index);

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>()(s);
        }
    };
    std::unordered_map<std::string, PictureInfo, Hash, std::equal_to<>> pictures_;
    std::string atlasImage_;
    std::uint64_t version_ = 1;
};

// The catalogue the components of `world` use. Pictures are content of the process, like the
// fonts: every world of a process shares one catalogue (tests clear it in their set-up).
PictureCatalog& pictureCatalog(const World& world);

} // namespace eng
