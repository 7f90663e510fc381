// Image: fills its object's rectangle with a colour or a tinted picture. It takes the pointer
// (raycastTarget) unless told not to.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/draw_style.hpp"

#include <cstdint>
#include <string>

namespace eng {

class Image : public ComponentOf<Image> {
  public:
    static constexpr const char* kTypeName = "Image";
    static constexpr bool kDrawn = true; // read by the display list
    static void describe(Fields<Image>& f);
    static const MethodTable& methodTable();

    Color color{};       // the fill, or the tint of the picture
    std::string picture; // empty: a plain shape
    Shape shape = Shape::Rect;
    float cornerRadius = 0; // rounded shape, in the object's own pixels
    bool raycastTarget = true;
    bool preserveAspect = false; // fit the picture inside the rectangle keeping its proportions

    // Sizes the object's rectangle to the picture's native pixel size.
    void setNativeSize();

    // Kept by the display list: what `picture` was last found as in the picture catalogue, so
    // that a frame looks up only the names that changed.
    struct PictureLookup {
        PictureLookup() = default;
        PictureLookup(const PictureLookup&) {} // a copy looks up afresh
        PictureLookup& operator=(const PictureLookup&) { return *this = PictureLookup(); }
        PictureLookup& operator=(PictureLookup&&) = default;
        std::string name;
        const void* info = nullptr; // a PictureInfo, or null when not in the catalogue
        std::uint64_t version = 0;  // of the catalogue; 0: not looked up
    };
    mutable PictureLookup pictureLookup;
};

} // namespace eng
