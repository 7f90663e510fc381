/*
 * Registers an image's authored fields and its one callable method, which sizes the object to its
 * picture through the world's picture catalogue.
 */
#include "engine/ui/image.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/picture_catalog.hpp"

namespace eng {

void Image::describe(Fields<Image>& f) {
    f.field("color", &Image::color);
    f.picture("picture", &Image::picture);
    f.enumeration("shape", &Image::shape, shapeNames());
    f.field("cornerRadius", &Image::cornerRadius).range(0, 1e5);
    f.field("raycastTarget", &Image::raycastTarget);
    f.field("preserveAspect", &Image::preserveAspect);
}

const MethodTable& Image::methodTable() {
    static const MethodTable table = MethodTable().add("setNativeSize", &Image::setNativeSize);
    return table;
}

void Image::setNativeSize() {
    const PictureInfo* info = pictureCatalog(world()).find(picture);
    // An unknown name stops here, before the object is given a rectangle or a new size.
    if (!info) fail("picture " + picture + " is unknown");
    Object& o = object();
    if (!o.hasRect()) o.setRect(RectLayout{});
    // With stretched anchors part of the size comes from the parent; the rest is sizeDelta.
    Vec2 stretch = o.rectSize() - o.rect().sizeDelta;
    // If the parent's stretch supplies 300 of the width, a picture 200 wide gets a sizeDelta of
    // -100, and the two add up to 200.
    o.rect().sizeDelta = Vec2{info->width, info->height} - stretch;
}

} // namespace eng
