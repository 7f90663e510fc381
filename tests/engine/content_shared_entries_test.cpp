// A fragment's entries without parameters are one value wherever the fragment is used, and the
// builder reads each such entry once: every use must still get a component of its own whose
// references start from its own template, and the checks and problems of every use.
#include "tests/engine/content_test_support.hpp"

#include <algorithm>
#include <set>

namespace content_test {
namespace {

class SharedEntries : public ContentTest {
  protected:
    SharedEntries() {
        source.files["game.json"] =
            R"({"boot": "scenes/boot.json", "templates": ["screens/menu.json", "screens/shop.json"]})";
        for (const char* name : {"Menu", "Shop"})
            source.files[std::string("screens/") + (name[0] == 'M' ? "menu" : "shop") + ".json"] =
                std::string(R"({"name": ")") + name + R"(", "children": [
                    {"name": "Dot", "components": [{"type": "Tag"}]},
                    {"use": "prefabs/row.json", "repeat": {"var": "i", "from": 1, "to": 2}}]})";
    }
};

TEST_F(SharedEntries, EveryUseGetsItsOwnComponentWithReferencesFromItsOwnTemplate) {
    source.files["prefabs/row.json"] = R"({"name": "Row${i}",
        "rect": {"size": [10, 20], "pos": [1, 2]},
        "components": [{"type": "Tag"}, {"type": "Probe", "count": 3, "label": "same", "buddy": "Dot",
                        "friends": ["Dot", "."], "tag": "Dot", "onTap": ["Tag.ping"]}]})";
    LoadResult r = loadSound();
    ASSERT_EQ(r.templates.size(), 2u);
    std::set<const Probe*> seen;
    for (Object* root : r.templates)
        for (const char* row : {"Row1", "Row2"}) {
            SCOPED_TRACE(root->name + "/" + row);
            Object& o = at(*root, row);
            const Object& dot = at(*root, "Dot");
            const Probe* p = o.get<Probe>();
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(seen.insert(p).second) << "a component shared between objects";
            EXPECT_EQ(p->count, 3);
            EXPECT_EQ(p->label, "same");
            EXPECT_EQ(p->buddy, dot.id());
            EXPECT_EQ(p->friends, (std::vector<ObjectId>{dot.id(), root->id()}));
            EXPECT_EQ(p->tag.object, dot.id());
            ASSERT_EQ(p->onTap.size(), 1u);
            EXPECT_EQ(p->onTap[0].target, o.id()); // the nearest Tag: the row's own
            EXPECT_EQ(o.rect().sizeDelta.x, 10);
            EXPECT_EQ(o.rect().anchoredPosition.y, 2);
        }
}

TEST_F(SharedEntries, EveryUseIsCheckedAndAFaultyEntryIsReportedForEachUse) {
    source.files["prefabs/row.json"] = R"({"name": "Row${i}", "components": [
        {"type": "Needy", "target": "Dot", "pair": ["Dot"]},
        {"type": "Probe", "icon": "handbagg"}]})";
    LoadResult r = load();
    EXPECT_FALSE(r.ok);
    const std::string uses = " (and 1 more time where this file is used)";
    EXPECT_EQ(r.problems,
              (std::vector<std::string>{
                  "prefabs/row.json: Menu/Row1: Probe.icon: unknown picture \"handbagg\" (did you "
                  "mean \"handbag\"?)" +
                      uses,
                  "prefabs/row.json: Menu/Row2: Probe.icon: unknown picture \"handbagg\" (did you "
                  "mean \"handbag\"?)" +
                      uses,
                  "prefabs/row.json: Menu/Row1: Needy: pair must hold 2 entries, not 1" + uses,
                  "prefabs/row.json: Menu/Row2: Needy: pair must hold 2 entries, not 1" + uses}));
}

// A path into another template is followed once; every later use still costs its steps, so a
// content that names a costly path too often is stopped where it always was.
TEST_F(ContentTest, APathIntoAnotherTemplateCostsItsStepsEachTimeItIsNamed) {
    std::string friends;
    for (int i = 0; i < 200; ++i)
        friends += std::string(i ? ", " : "") + "\"template:Far/a/x\"";
    // Found after 199 objects of 200 children each: about 40,000 steps each time.
    source.files["game.json"] =
        R"({"boot": "scenes/boot.json", "templates": ["screens/menu.json", "screens/far.json"]})";
    source.files["screens/menu.json"] =
        R"({"name": "Menu", "components": [{"type": "Probe", "friends": [)" + friends + "]}]}";
    source.files["screens/far.json"] = R"({"name": "Far", "children": [
        {"use": "prefabs/a.json", "repeat": {"var": "i", "from": 1, "to": 199}},
        {"name": "a", "children": [{"name": "x"}]}]})";
    source.files["prefabs/a.json"] = R"({"name": "a", "children": [
        {"use": "prefabs/b.json", "repeat": {"var": "j", "from": 1, "to": 200}}]})";
    source.files["prefabs/b.json"] = R"({"name": "b${j}"})";
    LoadResult r = load();
    EXPECT_FALSE(r.ok);
    auto first = std::find_if(r.problems.begin(), r.problems.end(), [](const std::string& p) {
        return p.find("Probe.friends[") != std::string::npos;
    });
    ASSERT_NE(first, r.problems.end()) << joined(r.problems);
    EXPECT_EQ(first->rfind("screens/menu.json: Menu: Probe.friends[124]: no object at \"a/x\"", 0),
              0u)
        << *first;
}

} // namespace
} // namespace content_test
