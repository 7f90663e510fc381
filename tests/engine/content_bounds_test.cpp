// Content whose values are of the right kind but beyond what the game can use: numbers out of
// range, texts too long to draw, pictures outside their atlas or too large to decode, paths that
// leave the content folder. Each is refused with one problem naming the file and the place.
#include "tests/engine/content_test_support.hpp"

namespace eng {
namespace {

using content_test::ContentTest;

// Runs the content loader on broken content and pins the exact wording of what it reports. Each
// row of a table holds the files to lay over the fixture's own and the single message expected
// back; one parameterised test applies a row, loads, and compares. Because the comparison covers
// the whole list of problems, a row fails both when the fault is missed and when it sets off a
// second message. Two further tests build their content by hand to check how problems are counted
// once several files depend on the same broken one.
struct BoundCase {
    const char* name;
    std::map<std::string, std::string> files; // replaced or added; "" removes
    // Compared as a whole string, so changing the wording of a loader message means changing its
    // row here too.
    std::string expected;                     // the one problem
};

// WithParamInterface adds the parameter to the ordinary ContentTest fixture, which stays
// unparameterised so that the plain TEST_F cases below can use it directly.
class ContentBounds : public ContentTest, public ::testing::WithParamInterface<BoundCase> {
  protected:
    // The rows author Text, Button and Camera components, so the types must be in the registry
    // before load() runs. The base fixture is constructed first, so registry already exists here.
    ContentBounds() { registerEngineComponents(registry); }
};

// Both arguments are pasted in as raw JSON: components is the inside of the array, without
// brackets, and may be empty; rect is a complete value, and its key is left out when empty. The
// fixed nesting is why expected messages name the place as Menu/Label.
std::string menuWith(const std::string& components, const std::string& rect = "") {
    // Everything stays on one line, and the spacing counts: the duplicate key row expects column
    // 94, which is where the second "text" key starts in this exact layout. Adding or removing a
    // character before the components shifts that number.
    return R"({"name": "Menu", "children": [{"name": "Label", )" +
           (rect.empty() ? "" : "\"rect\": " + rect + ", ") + R"("components": [)" + components +
           "]}]}";
}

// Each row should hold exactly one fault, with the rest valid. Some sit where a simpler check
// would pass them: -1e38 fits a float yet exceeds the authored limit, 1e-320 is above 0 as a
// double but becomes 0 as a float, and the sneaker starts inside the atlas but ends at 200 + 64 =
// 264, past its width of 256.
std::vector<BoundCase> boundCases() {
    return {
        {"FloatBeyondAnyUse",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "speed": 1e308})")}},
         "screens/menu.json: Menu/Label: Probe.speed: the number 1e+308 is out of range "
         "(authored numbers lie between -1000000 and 1000000)"},
        {"VectorBeyondAnyUse",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "size": [1, -1e38]})")}},
         "screens/menu.json: Menu/Label: Probe.size: the number -1e+38 is out of range "
         "(authored numbers lie between -1000000 and 1000000)"},
        {"RectSizeBeyondAnyUse",
         {{"screens/menu.json", menuWith("", R"({"size": [1e38, 10]})")}},
         "screens/menu.json: Menu/Label: rect: \"size\": the number 1e+38 is out of range "
         "(authored numbers lie between -1000000 and 1000000)"},
        {"ScaleBeyondAnyUse",
         {{"screens/menu.json", R"({"name": "Menu", "scale": 3e38})"}},
         "screens/menu.json: Menu: scale: the number 3e+38 is out of range (authored numbers lie "
         "between -1000000 and 1000000)"},
        {"ZeroOnceHeldAsAFloat",
         {{"screens/menu.json",
           R"({"name": "Menu", "components": [{"type": "Camera", "orthographicSize": 1e-320}]})"}},
         "screens/menu.json: Menu: Camera.orthographicSize: the number 1e-320 (as the 32-bit "
         "number the field holds, 0) is too small; it must be above 0"},
        {"BytesAfterANul",
         {{"screens/menu.json", std::string(R"({"name": "Menu"})"
                                            "\n\0",
                                            18) +
                                    R"(, "children": [{"use": "/etc/passwd"}]})"}},
         "screens/menu.json: invalid JSON: a NUL byte at line 2, column 1"},
        {"KeyGivenTwice",
         {{"screens/menu.json", "{\"name\": \"Menu\",\n  \"scale\": 1, \"scale\": 2}"}},
         "screens/menu.json: invalid JSON: the key \"scale\" is given twice in one object (at "
         "line 2, column 15)"},
        {"KeyGivenTwiceDeepInside",
         {{"screens/menu.json", menuWith(R"({"type": "Text", "text": "a", "text": "b"})")}},
         "screens/menu.json: invalid JSON: the key \"text\" is given twice in one object (at "
         "line 1, column 94)"},
        {"BelowAFieldsRange",
         {{"screens/menu.json", menuWith(R"({"type": "Text", "fontSize": -3})")}},
         "screens/menu.json: Menu/Label: Text.fontSize: the number -3 is too small; it must be "
         "at least 0"},
        {"AtTheExcludedBound",
         {{"screens/menu.json",
           R"({"name": "Menu", "components": [{"type": "Camera", "orthographicSize": 0}]})"}},
         "screens/menu.json: Menu: Camera.orthographicSize: the number 0 is too small; it must "
         "be above 0"},
        {"AboveAFieldsRange",
         {{"screens/menu.json", menuWith(R"({"type": "Button", "pressScale": 50})")}},
         "screens/menu.json: Menu/Label: Button.pressScale: the number 50 is too large; it must "
         "be at most 10"},
        {"TextTooLongToDraw",
         {{"screens/menu.json",
           menuWith(R"({"type": "Text", "text": ")" + std::string(5000, 'a') + "\"}")}},
         "screens/menu.json: Menu/Label: Text.text: the text is 5000 bytes long; a text may have "
         "at most 4096"},
        {"PictureOutsideItsAtlas",
         {{"pictures/atlas.json", R"({"image": "atlas.png", "pictures": {
               "handbag": {"x": 0, "y": 0, "w": 109, "h": 100},
               "sneaker": {"x": 200, "y": 0, "w": 64, "h": 32}}})"}},
         "pictures/atlas.json: picture \"sneaker\": its rectangle at 200, 0 sized 64 x 32 lies "
         "outside the 256 x 256 atlas"},
        {"AtlasTooLargeToDecode",
         {{"pictures/atlas.png", pngHeaderBytes(20000, 20000)}},
         "pictures/atlas.png: its header claims 20000 x 20000 pixels; a picture may have at most "
         "8192 x 8192"},
        {"AtlasNotAPicture",
         {{"pictures/atlas.png", "<html>not found</html>"}},
         "pictures/atlas.png: it is not a PNG picture"},
        {"AtlasImageOutsideTheContent",
         {{"pictures/atlas.json", R"({"image": "../../secret.png", "pictures": {}})"}},
         "pictures/atlas.json: its image \"../../secret.png\": the path leads outside the content "
         "folder"},
        {"SoundOutsideTheContent",
         {{"sounds/sounds.json", R"({"click": "../../etc/passwd", "music": "music.wav"})"}},
         "sounds/sounds.json: clip \"click\": its file \"../../etc/passwd\": the path leads "
         "outside "
         "the content folder"},
        {"TemplateOutsideTheContent",
         {{"game.json", R"({"boot": "scenes/boot.json", "templates": ["../menu.json"]})"}},
         "game.json: template \"../menu.json\": the path leads outside the content folder"},
        {"FragmentOutsideTheContent",
         {{"screens/menu.json", R"({"name": "Menu", "children": [{"use": "/etc/passwd"}]})"}},
         "screens/menu.json: Menu: use \"/etc/passwd\": the path leads outside the content "
         "folder"},
        {"FontOutsideTheContent",
         {{"game.json", R"({"boot": "scenes/boot.json", "templates": ["screens/menu.json"],
                            "font": "../../fonts/round.ttf"})"}},
         "game.json: font \"../../fonts/round.ttf\": the path leads outside the content folder"},
    };
}

TEST_P(ContentBounds, IsRefusedWithOneProblemAtItsPlace) {
    // Files a row does not mention keep the fixture's content, so a row lists only what it
    // changes.
    for (const auto& [file, text] : GetParam().files)
        if (text.empty())
            source.files.erase(file);
        else
            source.files[file] = text;
    LoadResult r = load();
    EXPECT_FALSE(r.ok);
    // ASSERT rather than EXPECT, since the next line indexes the first problem and must not run on
    // an empty list. On failure the joined list shows what was reported instead.
    ASSERT_EQ(r.problems.size(), 1u) << joined(r.problems);
    EXPECT_EQ(r.problems[0], GetParam().expected);
}

// The row's name becomes part of the test name, so GoogleTest needs it to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Content, ContentBounds, ::testing::ValuesIn(boundCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Two templates use the fragment twice each, so its one fault is met 2 x 2 = 4 times. The report
// keeps the first, with its path A/Label, and folds the others into "3 more times".
TEST_F(ContentTest, AProblemInAFragmentIsOneLineHoweverOftenTheFragmentIsUsed) {
    // This test runs on the base fixture, so it registers the engine components itself; the
    // fragment needs Text to be known for its fontSize to be checked.
    registerEngineComponents(registry);
    source.files["game.json"] = R"({"boot": "scenes/boot.json",
        "templates": ["screens/a.json", "screens/b.json"]})";
    // The problem is expected under this file's name, where the value is written, and not under
    // the screens that use it.
    source.files["prefabs/label.json"] = R"({"name": "Label", "components": [
        {"type": "Text", "fontSize": -1}]})";
    const std::string uses = R"([{"use": "prefabs/label.json"}, {"use": "prefabs/label.json"}])";
    source.files["screens/a.json"] = R"({"name": "A", "children": )" + uses + "}";
    source.files["screens/b.json"] = R"({"name": "B", "children": )" + uses + "}";
    LoadResult r = load();
    ASSERT_EQ(r.problems.size(), 1u) << joined(r.problems);
    EXPECT_EQ(r.problems[0], "prefabs/label.json: A/Label: Text.fontSize: the number -1 is too "
                             "small; it must be at least 0 (and 3 more times where this file is "
                             "used)");
}

// The shop refers to a template whose own file does not parse. Reporting that reference as well
// would only restate the first fault, so one problem is expected, not two.
TEST_F(ContentTest, AFileThatCannotBeReadHidesTheReferencesThatWouldOnlyRepeatIt) {
    source.files["game.json"] = R"({"boot": "scenes/boot.json",
        "templates": ["screens/menu.json", "screens/shop.json"]})";
    // The reference is by the template's name, Menu, which is given inside screens/menu.json.
    source.files["screens/shop.json"] = R"({"name": "Shop", "components": [
        {"type": "Probe", "buddy": "template:Menu"}]})";
    // Cut off after the comma, so the name Menu is in the text but the file as a whole is not
    // valid JSON.
    source.files["screens/menu.json"] = R"({"name": "Menu", )";
    LoadResult r = load();
    ASSERT_EQ(r.problems.size(), 1u) << joined(r.problems);
    // rfind with position 0 can match only at the start, making this a prefix test. The parser's
    // details after the prefix are left open, unlike in the table's exact comparisons.
    EXPECT_EQ(r.problems[0].rfind("screens/menu.json: invalid JSON", 0), 0u) << r.problems[0];
}

} // namespace
} // namespace eng
