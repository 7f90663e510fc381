// Repeated structure: fragments used with parameters, repeats over lists and ranges, typed
// parameter values, nesting, and fragments read once however often they are used.
#include "content_test_support.hpp"

using namespace eng;
using namespace content_test;

namespace {

// Each test writes JSON into source.files, loads it, and reads the built objects back, so a wrong
// substitution shows as a wrong name, field or id. What a test does not set comes from the base
// fixture.
class ContentExpand : public ContentTest {};

TEST_F(ContentExpand, ParametersKeepTheirTypeAndBecomeTextInsideStrings) {
    source.files["screens/menu.json"] = R"({"name": "Menu", "children": [
        {"use": "prefabs/tile.json", "with": {"name": "shoes/dress", "n": 7, "open": true,
                                               "speed": 1.5, "at": [3, 4], "color": "#00FF00"}}]})";
    // A string that is nothing but one placeholder takes the parameter's own type: "${n}" gives
    // count the number 7, and "${at}" becomes the list [3, 4]. The label mixes placeholders with
    // text, so there each value is written out instead: 7, 1.5 and true become letters in the
    // sentence.
    source.files["prefabs/tile.json"] = R"({"name": "${name}", "position": "${at}",
        "components": [{"type": "Probe", "count": "${n}", "flag": "${open}", "speed": "${speed}",
          "tint": "${color}", "label": "${name} no. ${n} at ${speed}, open ${open}"}]})";
    LoadResult r = loadSound();
    // The tile's name holds a slash, so the lookup has to match "shoes/dress" as one child and not
    // as two steps.
    Object& tile = at(menu(r), "shoes/dress");
    const Probe& p = *tile.get<Probe>();
    EXPECT_EQ(p.count, 7);
    EXPECT_TRUE(p.flag);
    EXPECT_FLOAT_EQ(p.speed, 1.5f);
    // Six hex digits give no alpha, which comes out as 255.
    EXPECT_EQ(p.tint, (Color{0, 255, 0, 255}));
    EXPECT_EQ(p.label, "shoes/dress no. 7 at 1.5, open true");
    EXPECT_EQ(tile.localPosition(), (Vec3{3, 4, 0}));
}

TEST_F(ContentExpand, RepeatMakesOneCopyPerParameterSetInOrder) {
    // The list form makes one copy per entry. The range form includes both ends, so 3 to 5 makes
    // three copies. Entry {"i": 1} keeps kind "a" from "with" and gives "a1"; the second entry
    // brings its own kind and gives "b2".
    source.files["screens/menu.json"] = R"({"name": "Menu", "children": [
        {"name": "First"},
        {"use": "prefabs/cell.json", "with": {"kind": "a"},
         "repeat": [{"i": 1}, {"i": 2, "kind": "b"}]},
        {"use": "prefabs/cell.json", "with": {"kind": "r"}, "repeat": {"var": "i", "from": 3, "to": 5}},
        {"name": "Last"}]})";
    source.files["prefabs/cell.json"] =
        R"({"name": "Cell${i}", "components": [{"type": "Probe", "label": "${kind}", "count": "${i}"}]})";
    LoadResult r = loadSound();
    std::vector<std::string> names, labels;
    // First and Last carry no Probe, so seven names stand beside five labels. Their places at both
    // ends show that copies land where the use stands and are not appended after the other
    // children.
    for (const Object* c : menu(r).children()) {
        names.push_back(c->name);
        if (const Probe* p = c->get<Probe>()) labels.push_back(p->label + std::to_string(p->count));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Cell1", "Cell2", "Cell3", "Cell4", "Cell5",
                                               "Last"}));
    // A repeat entry overrides "with".
    EXPECT_EQ(labels, (std::vector<std::string>{"a1", "b2", "r3", "r4", "r5"}));
}

TEST_F(ContentExpand, FragmentsNestAndPassParametersOn) {
    source.files["screens/menu.json"] = R"({"use": "prefabs/screen.json",
        "with": {"title": "Shoes", "count": 2}})";
    // The root file is itself a use, so the root is named by this fragment. "${count}" stands
    // alone and stays the number 2, which lets it serve as the upper end of a range.
    source.files["prefabs/screen.json"] = R"({"name": "${title}Screen", "children": [
        {"use": "prefabs/row.json", "with": {"prefix": "${title}"},
         "repeat": {"var": "r", "from": 1, "to": "${count}"}}]})";
    // The row works out its own path, such as "ShoesRow2", and hands it down as one finished text;
    // the cell only adds "/Cell1" to it.
    source.files["prefabs/row.json"] = R"({"name": "${prefix}Row${r}", "children": [
        {"use": "prefabs/cell.json", "repeat": {"var": "c", "from": 1, "to": 2},
         "with": {"path": "${prefix}Row${r}"}}]})";
    source.files["prefabs/cell.json"] = R"({"name": "Cell${c}",
        "components": [{"type": "Probe", "buddy": "${path}/Cell${c}"}]})";
    LoadResult r = loadSound();
    Object& root = menu(r);
    EXPECT_EQ(root.name, "ShoesScreen");
    ASSERT_EQ(root.childCount(), 2u);
    for (const char* path :
         {"ShoesRow1/Cell1", "ShoesRow1/Cell2", "ShoesRow2/Cell1", "ShoesRow2/Cell2"}) {
        Object& cell = at(root, path);
        // Paths in a fragment start from the template's root, wherever the fragment lands.
        EXPECT_EQ(cell.get<Probe>()->buddy, cell.id()) << path;
    }
}

TEST_F(ContentExpand, PatternVariablesAreNotParameters) {
    source.files["screens/menu.json"] = R"({"name": "Menu", "children": [
        {"use": "prefabs/list.json", "with": {"row": "Row"}},
        {"name": "Row", "children": [{"name": "p1"}, {"name": "p2"}]}]})";
    // ${row} is filled in by the use, while ${N} belongs to the pattern's "var" and has to survive
    // that step. The pattern then reads "Row/p${N}" and gives Row/p1 and Row/p2.
    source.files["prefabs/list.json"] = R"({"name": "List", "components": [{"type": "Probe",
        "friends": {"pattern": "${row}/p${N}", "var": "N", "from": 1, "to": 2}}]})";
    LoadResult r = loadSound();
    EXPECT_EQ(at(menu(r), "List").get<Probe>()->friends,
              (std::vector<ObjectId>{at(menu(r), "Row/p1").id(), at(menu(r), "Row/p2").id()}));
}

// The loader keeps a fragment's plain values once and shares them between its copies; what a
// parameter changes must still differ from copy to copy, in every template that uses it.
TEST_F(ContentExpand, CopiesOfAFragmentShareOnlyWhatNoParameterChanges) {
    source.files["game.json"] = R"({"boot": "scenes/boot.json",
        "templates": ["screens/menu.json", "screens/more.json"]})";
    source.files["screens/menu.json"] = R"({"name": "Menu", "children": [
        {"use": "prefabs/cell.json", "with": {"extra": {"type": "Tag"}},
         "repeat": {"var": "i", "from": 1, "to": 3}}]})";
    source.files["screens/more.json"] = R"({"name": "More", "children": [
        {"use": "prefabs/cell.json", "with": {"i": 9, "extra": {"type": "Probe", "label": "x"}}}]})";
    // Label, size, position, the "." target and the child Plain hold no placeholder. The name, the
    // count and the whole component "${extra}" do, so these must be made for each copy.
    source.files["prefabs/cell.json"] = R"({"name": "Cell${i}", "position": [1, 2],
        "components": [{"type": "Probe", "label": "fixed", "count": "${i}", "size": [4, 5]},
                       {"type": "Needy", "target": "."}, "${extra}"],
        "children": [{"name": "Plain", "components": [{"type": "Tag"}]}]})";
    LoadResult r = loadSound();
    ASSERT_EQ(r.templates.size(), 2u);
    for (int i : {1, 2, 3, 9}) {
        // Cell9 is the copy in more.json; 1 to 3 are the repeat in menu.json.
        const Object& root = i == 9 ? *r.templates[1] : *r.templates[0];
        const Object& cell = at(root, "Cell" + std::to_string(i));
        // Cell9 holds two Probes. The checks need the first one, labelled "fixed", not the "x" one
        // that came in as a parameter.
        const Probe& p = *cell.get<Probe>();
        EXPECT_EQ(p.count, i);
        EXPECT_EQ(p.label, "fixed");
        EXPECT_EQ(p.size, (Vec2{4, 5}));
        EXPECT_EQ(cell.localPosition(), (Vec3{1, 2, 0}));
        // The component given whole as a parameter is built from that parameter.
        EXPECT_EQ(cell.components().size(), 3u);
        EXPECT_EQ(cell.get<Tag>() != nullptr, i != 9) << i;
        EXPECT_NE(at(cell, "Plain").get<Tag>(), nullptr);
        // A shared reference is resolved in each template on its own.
        EXPECT_EQ(cell.get<Needy>()->target, root.id());
    }
}

// A use that makes no copy gives no parameter to leave unused.
TEST_F(ContentExpand, AnEmptyRepeatLeavesNoParameterUnused) {
    // With no copy made, a.json is not filled in, so nothing could have used w. With one entry or
    // more the same files would be refused, since a.json holds no placeholder.
    source.files["screens/menu.json"] = R"({"name": "Menu", "children": [
        {"use": "prefabs/a.json", "with": {"w": 1}, "repeat": []}]})";
    source.files["prefabs/a.json"] = R"({"name": "A"})";
    loadSound();
}

} // namespace
