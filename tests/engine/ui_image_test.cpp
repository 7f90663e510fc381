/*
 * Checks the picture catalog that is read from an atlas index, and the images that take their size
 * from it. The catalog tests load JSON text, then look at the returned message and at what the
 * catalog holds. The image tests put one known picture in the catalog of the scene's world, name
 * it or an unknown one on an Image, and check the size of the object's rect.
 */
#include "engine/render/picture_catalog.hpp"
#include "tests/engine/ui_test_scene.hpp"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

TEST(PictureCatalog, ReadsTheAtlasIndex) {
    PictureCatalog cat;
    // An empty return means the index was accepted; otherwise the return is the error message.
    EXPECT_EQ(cat.loadAtlasIndex(R"({"image": "atlas.png", "pictures": {
        "handbag": {"x": 0, "y": 0, "w": 109, "h": 109},
        "cart": {"x": 109, "y": 0, "w": 120, "h": 100}}})"),
              "");
    EXPECT_EQ(cat.atlasImage(), "atlas.png");
    EXPECT_EQ(cat.size(), 2u);
    const PictureInfo* cart = cat.find("cart");
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->width, 120);
    EXPECT_EQ(cart->height, 100);
    EXPECT_EQ(cart->atlas.x, 109);
    EXPECT_EQ(cat.find("unicorn"), nullptr);
}

TEST(PictureCatalog, RefusesADamagedIndexAndKeepsWhatItHad) {
    struct Case {
        const char* json;
        const char* message;
    };
    // A number written as a string is refused too. A picture that is no object at all, such as 7,
    // is reported through its first field, x.
    const Case cases[] = {
        {"{not json", "the atlas index is not a JSON object"},
        {"[1, 2]", "the atlas index is not a JSON object"},
        {R"({"pictures": {}})", "the atlas index names no image"},
        {R"({"image": "a.png"})", "the atlas index has no \"pictures\" object"},
        {R"({"image": "a.png", "pictures": {"bag": {"x": 0, "y": 0, "w": 5}}})",
         "picture bag: \"h\" is missing or not a number"},
        {R"({"image": "a.png", "pictures": {"bag": {"x": 0, "y": 0, "w": "5", "h": 5}}})",
         "picture bag: \"w\" is missing or not a number"},
        {R"({"image": "a.png", "pictures": {"bag": 7}})",
         "picture bag: \"x\" is missing or not a number"},
        {R"({"image": "a.png", "pictures": {"bag": {"x": 0, "y": 0, "w": 0, "h": 5}}})",
         "picture bag: its rectangle is empty or outside the atlas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        PictureCatalog cat;
        // The coin and the old image stand for an earlier good load: after a refusal both must
        // still be there.
        cat.add("coin", {64, 64, {0, 0, 64, 64}});
        cat.setAtlasImage("old.png");
        EXPECT_EQ(cat.loadAtlasIndex(c.json), c.message);
        EXPECT_EQ(cat.size(), 1u);
        EXPECT_EQ(cat.atlasImage(), "old.png");
        EXPECT_EQ(cat.find("bag"), nullptr);
    }
}

struct ImageScene : UiScene {
    ImageScene() {
        pictureCatalog(world).clear();
        pictureCatalog(world).add("handbag", {109, 90, {0, 0, 109, 90}});
    }
    // Runs before the UiScene base is destroyed, so the world still exists here.
    ~ImageScene() { pictureCatalog(world).clear(); }
};

TEST(UiImage, SetNativeSizeTakesThePicturesPixels) {
    ImageScene s;
    Object& screen = s.canvas("Screen");
    Object& bag = s.image(screen, "Bag", {0, 0}, {10, 10});
    bag.get<Image>()->picture = "handbag";
    bag.get<Image>()->setNativeSize();
    EXPECT_EQ(bag.rectSize(), (Vec2{109, 90}));

    // Stretched across its parent's width, it still ends up the native size.
    Object& strip = s.image(screen, "Strip", {0, 0}, {0, 10});
    // Only the x anchors differ, so the width is the stretched axis.
    strip.rect().anchorMin = {0, 0.5f};
    strip.rect().anchorMax = {1, 0.5f};
    strip.get<Image>()->picture = "handbag";
    strip.get<Image>()->setNativeSize();
    EXPECT_EQ(strip.rectSize(), (Vec2{109, 90}));
}

TEST(UiImage, SetNativeSizeOfAnUnknownPictureIsAnErrorLine) {
    ImageScene s;
    Object& screen = s.canvas("Screen");
    Object& bag = s.image(screen, "Bag", {0, 0}, {10, 10});
    bag.get<Image>()->picture = "unicorn";
    // Called by name through the world, so the failure ends up as a log line with the object's
    // path.
    s.world.call({bag.id(), "Image.setNativeSize"});
    ASSERT_EQ(s.log.errors.size(), 1u);
    EXPECT_EQ(s.log.errors[0], "Screen/Bag: Image.setNativeSize: picture unicorn is unknown");
    EXPECT_EQ(bag.rectSize(), (Vec2{10, 10}));
}

} // namespace
} // namespace eng::test
