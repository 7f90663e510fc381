// Loading sound content: field values by kind, placement, references resolved inside each
// template (and into the copy when one is instantiated), template roots, short-form calls,
// list patterns, the indexes of pictures and sounds, and loading from a folder on disk.
#include "content_test_support.hpp"

#include "engine/render/picture_catalog.hpp"

#include <filesystem>

using namespace eng;
using namespace content_test;

namespace {

// Tests here set files, load them, and compare the ids stored in components with the ids of
// objects found by path. loadSound is used where the content must be accepted, load where a
// refusal is expected, and loadContent for files on disk. The world and the registry are shared by
// the load and the checks, so copies, calls and custom readers act on the same state.
class ContentLoad : public ContentTest {};

TEST_F(ContentLoad, ReadsEveryPlainFieldKind) {
    // The mood is a word here and an enum in the component. The sound and the icon stay names, but
    // they must be known to the sound and picture indexes or the load is refused.
    source.files["screens/menu.json"] = R"({"name": "Menu", "components": [{"type": "Probe",
        "flag": true, "count": -7, "speed": 2.5, "label": "hi", "size": [3, 4],
        "spot": [1, 2], "tint": "#FF8000aa", "mood": "happy", "sound": "click",
        "icon": "sneaker"}]})";
    LoadResult r = loadSound();
    const Probe* p = menu(r).get<Probe>();
    // Stops the test here if there is no Probe, because p is dereferenced from the next line on.
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->size, (Vec2{3, 4}));
    EXPECT_EQ(p->spot, (Vec3{1, 2, 0})); // [x, y] for a Vec3 leaves z at 0
    // Hex digits may be in either case. The fourth pair is alpha: aa is 10 * 16 + 10 = 170.
    EXPECT_EQ(p->tint, (Color{255, 128, 0, 170}));
    EXPECT_EQ(p->mood, Mood::Happy);
    EXPECT_EQ(p->sound, "click");
    EXPECT_EQ(p->icon, "sneaker");
    EXPECT_FALSE(menu(r).inScene()); // a template, never in the scene
}

TEST_F(ContentLoad, PlacesObjectsAndLaysOutRects) {
    // The root's 1280 by 720 is what the children's rects are measured against, so it has to be
    // given for the sizes below to come out.
    source.files["screens/menu.json"] = R"({"name": "Menu", "rect": {"size": [1280, 720]},
      "children": [
        {"name": "Fill", "rect": {"stretch": true}},
        {"name": "Corner", "rect": {"anchor": [1, 0], "pivot": [1, 0], "pos": [-20, 30],
                                    "size": [110, 90]}, "active": false},
        {"name": "Bar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 50]}},
        {"name": "Free", "position": [1, 2, 3], "scale": 2, "rotation": 30,
         "children": [{"name": "Tilted", "scale": [1, -1], "rotation": [0, 180, 5]}]}
      ]})";
    LoadResult r = loadSound();
    Object& root = menu(r);
    EXPECT_EQ(at(root, "Fill").rectSize(), (Vec2{1280, 720}));
    Object& corner = at(root, "Corner");
    EXPECT_FALSE(corner.activeSelf());
    // The short key "anchor" sets both the lower and the upper anchor to the same point.
    EXPECT_EQ(corner.rect().anchorMin, (Vec2{1, 0}));
    EXPECT_EQ(corner.rect().anchorMax, (Vec2{1, 0}));
    EXPECT_EQ(corner.rect().anchoredPosition, (Vec2{-20, 30}));
    EXPECT_EQ(corner.rectSize(), (Vec2{110, 90}));
    // Size is added to the span between the anchors: across, 1280 * (1 - 0) + 0 = 1280; down, 720
    // * (1 - 1) + 50 = 50.
    EXPECT_EQ(at(root, "Bar").rectSize(), (Vec2{1280, 50}));
    Object& free = at(root, "Free");
    // Without a "rect" key no rect is made, and the object is placed by "position" instead.
    EXPECT_FALSE(free.hasRect());
    EXPECT_EQ(free.localPosition(), (Vec3{1, 2, 3}));
    // A single scale number sets x and y and leaves z at 1, and a single rotation number turns
    // about z. The child Tilted uses the list forms.
    EXPECT_EQ(free.localScale, (Vec3{2, 2, 1}));
    EXPECT_EQ(free.localEuler, (Vec3{0, 0, 30}));
    Object& tilted = at(root, "Free/Tilted");
    EXPECT_EQ(tilted.localScale, (Vec3{1, -1, 1}));
    EXPECT_EQ(tilted.localEuler, (Vec3{0, 180, 5}));
}

// The fixture of the reference tests: a panel whose probe names objects, components and calls
// inside the template.
constexpr const char* kReferencingMenu = R"({"name": "Menu", "components": [{"type": "Tag"}],
  "children": [
    {"name": "Panel", "components": [{"type": "Probe",
        "buddy": "Panel/shoes/dress",
        "friends": [".", "Panel", null],
        "tag": "Panel/shoes/dress",
        "tags": ["Panel/shoes/dress", "."],
        "onTap": [{"target": "Panel/shoes/dress", "method": "Tag.ping"}, "Tag.wave2"]}],
     "children": [{"name": "shoes/dress", "components": [{"type": "Tag"}]}]}
  ]})";

TEST_F(ContentLoad, ResolvesReferencesFromTheTemplateRoot) {
    source.files["screens/menu.json"] = kReferencingMenu;
    LoadResult r = loadSound();
    Object& root = menu(r);
    // The path is written inside Panel yet begins with "Panel", because it is followed from the
    // root Menu and not from the object that holds it.
    Object& dress = at(root, "Panel/shoes/dress"); // a name that holds a "/"
    const Probe& p = *at(root, "Panel").get<Probe>();
    EXPECT_EQ(p.buddy, dress.id());
    // A null entry keeps its place as an empty id, so the positions in the list still match the
    // file.
    EXPECT_EQ(p.friends, (std::vector<ObjectId>{root.id(), at(root, "Panel").id(), ObjectId{}}));
    // A component reference is stored as the id of the object that carries the component.
    EXPECT_EQ(p.tag.object, dress.id());
    // The cast views the typed list as its plain list of ids, so that it can be compared with one.
    EXPECT_EQ(static_cast<const std::vector<ObjectId>&>(p.tags),
              (std::vector<ObjectId>{dress.id(), root.id()}));
    ASSERT_EQ(p.onTap.size(), 2u);
    EXPECT_EQ(p.onTap[0].target, dress.id());
    EXPECT_EQ(p.onTap[0].method, "Tag.ping");
    EXPECT_EQ(p.onTap[1].target, root.id()); // the nearest Tag above the panel
    EXPECT_EQ(p.onTap[1].method, "Tag.wave2");
}

TEST_F(ContentLoad, CopiesOfATemplatePointIntoThemselves) {
    source.files["screens/menu.json"] = kReferencingMenu;
    LoadResult r = loadSound();
    // Copying has to turn each id that points inside the template into the id of the matching
    // object in the copy. Otherwise a tap on the copy would act on the template.
    Object& copy = world.instantiate(menu(r));
    Object& dress = at(copy, "Panel/shoes/dress");
    const Probe& p = *at(copy, "Panel").get<Probe>();
    EXPECT_EQ(p.buddy, dress.id());
    EXPECT_EQ(p.tag.object, dress.id());
    // "." was resolved to the template's root at load, so in the copy it must have become the
    // copy's root.
    EXPECT_EQ(p.friends[0], copy.id());
    EXPECT_EQ(p.onTap[0].target, dress.id());
    EXPECT_EQ(p.onTap[1].target, copy.id());
    // The call reaches the copy's Tag, not the template's.
    world.call(p.onTap[0]);
    EXPECT_EQ(dress.get<Tag>()->pings, 1);
    // The template's Tag stays at zero, which shows that the call went to one object only.
    EXPECT_EQ(at(menu(r), "Panel/shoes/dress").get<Tag>()->pings, 0);
}

TEST_F(ContentLoad, TemplateReferencesNameOtherTemplateRoots) {
    source.files["game.json"] = R"({"boot": "scenes/boot.json",
        "templates": ["screens/menu.json", "screens/level0.json", "screens/level1.json"]})";
    // The "template:" prefix names another template by its root's name, not by its file. It works
    // in a pattern too: N from 0 to 1 gives Level0 and Level1.
    source.files["scenes/boot.json"] = R"({"name": "Boot", "children": [{"name": "Nav",
        "components": [{"type": "Probe", "buddy": "template:Menu",
          "friends": {"pattern": "template:Level${N}", "var": "N", "from": 0, "to": 1},
          "tag": "template:Level1"}]}]})";
    source.files["screens/level0.json"] = R"({"name": "Level0", "components": [{"type": "Tag"}]})";
    source.files["screens/level1.json"] = R"({"name": "Level1", "components": [{"type": "Tag"}]})";
    LoadResult r = loadSound();
    ASSERT_NE(r.boot, nullptr);
    ASSERT_EQ(r.templates.size(), 3u);
    const Probe& p = *at(*r.boot, "Nav").get<Probe>();
    // Templates keep the order of the manifest, so indexes 0, 1 and 2 are Menu, Level0 and Level1.
    EXPECT_EQ(p.buddy, r.templates[0]->id());
    EXPECT_EQ(p.friends, (std::vector<ObjectId>{r.templates[1]->id(), r.templates[2]->id()}));
    EXPECT_EQ(p.tag.object, r.templates[2]->id());
    // Loading the boot scene copies its children; their template references stay.
    world.loadScene(*r.boot);
    // Boot itself is not placed in the world. Its one child Nav becomes the root, so the Probe
    // sits directly on roots()[0].
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0]->get<Probe>()->buddy, r.templates[0]->id());
}

TEST_F(ContentLoad, TemplateReferencesReachInsideAnotherTemplate) {
    source.files["game.json"] = R"({"boot": "scenes/boot.json",
        "templates": ["screens/menu.json", "screens/goods.json"]})";
    // What follows the template's name is a path from that template's root: with N = 1, "Shelf/p1"
    // is looked up inside Goods.
    source.files["scenes/boot.json"] = R"({"name": "Boot", "children": [{"name": "Nav",
        "components": [{"type": "Probe",
          "friends": {"pattern": "template:Goods/Shelf/p${N}", "var": "N", "from": 1, "to": 2}}]}]})";
    source.files["screens/goods.json"] = R"({"name": "Goods", "children": [{"name": "Shelf",
        "children": [{"name": "p1"}, {"name": "p2"}]}]})";
    LoadResult r = loadSound();
    ASSERT_EQ(r.templates.size(), 2u);
    Object& goods = *r.templates[1];
    const Probe& p = *at(*r.boot, "Nav").get<Probe>();
    EXPECT_EQ(p.friends,
              (std::vector<ObjectId>{at(goods, "Shelf/p1").id(), at(goods, "Shelf/p2").id()}));

    // Only the boot scene is replaced for the second load; the other files stay. Goods has p1 and
    // p2 but no p3, so the content is now refused.
    source.files["scenes/boot.json"] = R"({"name": "Boot", "children": [{"name": "Nav",
        "components": [{"type": "Probe", "buddy": "template:Goods/Shelf/p3"}]}]})";
    LoadResult broken = load();
    EXPECT_FALSE(broken.ok);
    // Guards problems[0] below, which must not be read from an empty list.
    ASSERT_FALSE(broken.problems.empty());
    EXPECT_NE(broken.problems[0].find("no object at \"Shelf/p3\" in template \"Goods\""),
              std::string::npos)
        << broken.problems[0];
}

TEST_F(ContentLoad, ShortCallsGoToTheNearestCarrierUpwards) {
    // Menu, Mid and Self all carry a Tag. Leaf has none and must get Mid, the nearer of the two
    // above it. Self must get itself, since the search begins at the object that holds the call.
    source.files["screens/menu.json"] = R"({"name": "Menu", "components": [{"type": "Tag"}],
      "children": [{"name": "Mid", "components": [{"type": "Tag"}], "children": [
        {"name": "Leaf", "components": [{"type": "Probe", "onTap": ["Tag.ping"]}]},
        {"name": "Self", "components": [{"type": "Tag"}, {"type": "Probe", "onTap": ["Tag.ping"]}]}
      ]}]})";
    LoadResult r = loadSound();
    Object& root = menu(r);
    EXPECT_EQ(at(root, "Mid/Leaf").get<Probe>()->onTap.at(0).target, at(root, "Mid").id());
    EXPECT_EQ(at(root, "Mid/Self").get<Probe>()->onTap.at(0).target, at(root, "Mid/Self").id());
}

// A call's argument reaches its method as authored; an object call without a target goes to the
// nearest carrier like a short one.
TEST_F(ContentLoad, CallsCarryTheirArgumentToTheMethod) {
    // The middle call names the root as "."; the other two name no target. Key carries no Tag, so
    // all three end at the root.
    source.files["screens/menu.json"] = R"({"name": "Menu", "components": [{"type": "Tag"}],
      "children": [{"name": "Key", "components": [{"type": "Probe", "onTap": [
        {"method": "Tag.step", "arg": -4}, {"target": ".", "method": "Tag.say", "arg": "7"},
        {"method": "Tag.step", "arg": 2147483647}]}]}]})";
    LoadResult r = loadSound();
    Object& root = menu(r);
    const Probe& key = *at(root, "Key").get<Probe>();
    ASSERT_EQ(key.onTap.size(), 3u);
    for (const Call& c : key.onTap) {
        EXPECT_EQ(c.target, root.id());
        world.call(c);
    }
    // The steps add up from 0 to -4 and then to 2147483643, so the largest int is passed on
    // without the sum overflowing.
    EXPECT_EQ(root.get<Tag>()->steps, 2147483647 - 4);
    // The argument "7" looks like a number but was written as text and arrives as text.
    EXPECT_EQ(root.get<Tag>()->said, "7");
}

TEST_F(ContentLoad, PatternsMakeListsInOrder) {
    // The range runs by number and not by the spelling of names, so 10 to 12 gives Cell10, Cell11
    // and Cell12. The second pattern does the same for a list of component references.
    source.files["screens/menu.json"] = R"({"name": "Menu", "children": [
        {"name": "Row", "children": [{"use": "prefabs/cell.json",
                                      "repeat": {"var": "n", "from": 1, "to": 12}}]},
        {"name": "Panel", "components": [{"type": "Probe",
          "friends": {"pattern": "Row/Cell${i}", "var": "i", "from": 10, "to": 12},
          "tags": {"pattern": "Row/Cell${i}", "var": "i", "from": 2, "to": 3}}]}]})";
    source.files["prefabs/cell.json"] = R"({"name": "Cell${n}", "components": [{"type": "Tag"}]})";
    LoadResult r = loadSound();
    Object& root = menu(r);
    const Probe& p = *at(root, "Panel").get<Probe>();
    EXPECT_EQ(p.friends,
              (std::vector<ObjectId>{at(root, "Row/Cell10").id(), at(root, "Row/Cell11").id(),
                                     at(root, "Row/Cell12").id()}));
    EXPECT_EQ(static_cast<const std::vector<ObjectId>&>(p.tags),
              (std::vector<ObjectId>{at(root, "Row/Cell2").id(), at(root, "Row/Cell3").id()}));
}

TEST_F(ContentLoad, GivesTheIndexesTheHostNeeds) {
    // Emptied first, so that the picture found below can only have come from this load.
    pictureCatalog(world).clear();
    LoadResult r = loadSound();
    // File names in the sound index count from the index's own folder: "music.wav" in
    // sounds/sounds.json becomes "sounds/music.wav".
    EXPECT_EQ(r.clips, (std::map<std::string, std::string>{{"click", "sounds/click.wav"},
                                                           {"music", "sounds/music.wav"}}));
    EXPECT_EQ(r.atlasPath, "pictures/atlas.png");
    EXPECT_EQ(r.fontPath, "fonts/round.ttf");
    const PictureInfo* sneaker = pictureCatalog(world).find("sneaker");
    ASSERT_NE(sneaker, nullptr);
    EXPECT_EQ(sneaker->width, 64);
    EXPECT_EQ(sneaker->height, 32);
}

TEST_F(ContentLoad, RefusedContentLeavesNothingBehind) {
    pictureCatalog(world).clear();
    // No component type "Nope" is registered, and that one problem is enough to refuse the whole
    // content, boot scene and pictures included.
    source.files["screens/menu.json"] = R"({"name": "Menu", "components": [{"type": "Nope"}]})";
    LoadResult r = load();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.boot, nullptr);
    EXPECT_TRUE(r.templates.empty());
    EXPECT_EQ(pictureCatalog(world).size(), 0u);
    // The template list is looked at only after one step, so this test promises nothing about the
    // moment right after the refusal.
    world.step(1.0 / 60);
    EXPECT_TRUE(world.templateRoots().empty());
}

TEST_F(ContentLoad, CustomReadersAndChecksTakePart) {
    // The reader must be registered before the load. It stores the text with "!" added, so the
    // label proves that it ran. For a value that is not text it reports a problem and leaves the
    // label as it was.
    registry.addReader("Probe", "shout",
                       [](Component& c, const nlohmann::json& v, ReadContext& ctx) {
                           if (!v.is_string()) return ctx.problem("expected text to shout");
                           static_cast<Probe&>(c).label = v.get<std::string>() + "!";
                       });
    // The pair has the two entries that Needy's check asks for; with one entry the load would be
    // refused.
    source.files["screens/menu.json"] = R"({"name": "Menu", "children": [
        {"name": "A", "components": [{"type": "Probe", "shout": "hey"}, {"type": "Needy",
          "target": ".", "pair": ["A", "."]}]}]})";
    LoadResult r = loadSound();
    EXPECT_EQ(at(menu(r), "A").get<Probe>()->label, "hey!");
}

TEST_F(ContentLoad, LoadsAFolderOnDisk) {
    // The data folder is looked for beside this source file, through the path the compiler put
    // into __FILE__, so the test needs the source tree where it runs.
    const std::string dir =
        (std::filesystem::path(__FILE__).parent_path() / "data" / "content").string();
    LoadResult r = loadContent(dir, world, registry);
    ASSERT_TRUE(r.ok) << joined(r.problems);
    ASSERT_NE(r.boot, nullptr);
    EXPECT_EQ(r.boot->name, "Boot");
    ASSERT_EQ(r.templates.size(), 2u);
    EXPECT_EQ(r.templates[0]->name, "Shelf");
    // For a folder on disk the clip paths are joined to the folder, normalised and written with
    // forward slashes, so a host can open them as they are.
    EXPECT_EQ(
        r.clips.at("click"),
        (std::filesystem::path(dir) / "sounds/click.wav").lexically_normal().generic_string());
    EXPECT_EQ(r.fontPath,
              (std::filesystem::path(dir) / "fonts/round.ttf").lexically_normal().generic_string());
    // The shelf is six goods made by one repeat; each good's probe points at its own tag.
    Object& shelf = *r.templates[0];
    ASSERT_EQ(shelf.childCount(), 6u);
    for (int n = 1; n <= 6; ++n) {
        Object& good = at(shelf, "Good" + std::to_string(n));
        const Probe& p = *good.get<Probe>();
        EXPECT_EQ(p.count, n);
        // The Price is looked up under this good. An id from another copy of the fragment would
        // fail here, even though all six have a child of that name.
        EXPECT_EQ(p.tag.object, at(good, "Price").id());
        // Odd goods show the handbag and even ones the sneaker.
        EXPECT_EQ(p.icon, n % 2 ? "handbag" : "sneaker");
    }
}

} // namespace
