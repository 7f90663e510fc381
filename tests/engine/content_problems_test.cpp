// Broken content is refused with a line per problem naming the file, the object path and what
// is wrong; every problem is reported, and nothing the content says can crash the loader.
#include "content_test_support.hpp"

#include <algorithm>

using namespace eng;
using namespace content_test;

namespace {

// One row of the table of broken content: changes laid over a sound set of files, and the problems
// they must give. A row should hold one idea, because the number of problems is checked as well as
// their text.
struct BrokenCase {
    // Also becomes the test's name, so it must be unique and use only characters that GoogleTest
    // allows in names.
    const char* name;
    std::map<std::string, std::string> files; // replaced or added; "" removes the file
    std::vector<std::string> expected;        // each a fragment of its own problem line
};

// GoogleTest finds this through the type's namespace and prints the name on a failure, where it
// would otherwise print the struct's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

// A menu with one child "Panel" carrying `components`, and a "Spot" child to point at.
std::string menuWith(const std::string& components, const std::string& panelExtra = "") {
    // The text goes between the brackets as it stands, so it can hold several components separated
    // by commas. They sit on Menu/Panel, the object path that the expected problems name.
    return R"({"name": "Menu", "children": [{"name": "Panel", "components": [)" + components + "]" +
           panelExtra + R"(, "children": [{"name": "Spot"}]}]})";
}

const std::vector<BrokenCase>& brokenCases() {
    // Limits are tried from just beyond: a repeat from 0 to 10000 makes 10000 - 0 + 1 = 10001
    // copies, one more than allowed. The count 3000000000 is above the largest int, 2147483647.
    // The call argument 4294967296 is 2 to the power 32, which would turn into 0 if it were cut to
    // 32 bits instead of being refused. The table is a local static, built on the first call, so
    // it is ready when the suite below is registered.
    static const std::vector<BrokenCase> cases = {
        // Files and JSON.
        {"InvalidJson",
         {{"screens/menu.json", "{\"name\": \"Menu\",\n  \"children\": [}\n"}},
         {"screens/menu.json: invalid JSON: parse error at line 2, column 16: syntax error"}},
        {"TooDeep",
         {{"screens/menu.json",
           R"({"name": "Menu", "x": )" + std::string(80, '[') + std::string(80, ']') + "}"}},
         {"screens/menu.json: invalid JSON: lists and objects nest deeper than 64 levels"}},
        {"NoManifest", {{"game.json", ""}}, {"game.json: no such file"}},
        {"ManifestTypo",
         {{"game.json", R"({"boot": "scenes/boot.json", "templtes": []})"}},
         {"game.json: unknown key \"templtes\" (did you mean \"templates\"?)"}},
        {"BootMissingFromManifest",
         {{"game.json", R"({"templates": ["screens/menu.json"]})"}},
         {"game.json: the boot scene is missing: \"boot\" must name its file"}},
        {"BootFileMissing",
         {{"scenes/boot.json", ""}},
         {"game.json: boot scene \"scenes/boot.json\": no such file"}},
        {"TemplateFileMissing",
         {{"game.json", R"({"boot": "scenes/boot.json", "templates": ["screens/./gone.json"]})"}},
         {"game.json: template \"screens/gone.json\": no such file"}},
        {"FontMissing",
         {{"fonts/round.ttf", ""}},
         {"game.json: font \"fonts/round.ttf\": no such file"}},
        {"TemplateIsNotAnObject",
         {{"screens/menu.json", "[1, 2]"}},
         {"screens/menu.json: expected an object, got a list [1,2]"}},
        {"DuplicateTemplateNames",
         {{"game.json", R"({"boot": "scenes/boot.json",
                            "templates": ["screens/menu.json", "screens/again.json"]})"},
          {"screens/again.json", R"({"name": "Menu"})"}},
         {"screens/again.json: Menu: duplicate template name \"Menu\" (also in "
          "screens/menu.json)"}},

        // Objects and rects.
        {"ObjectWithoutName",
         {{"screens/menu.json", R"({"name": "Menu", "children": [{"active": true}]})"}},
         {"screens/menu.json: Menu/(children[0]): the object has no \"name\""}},
        {"UnknownObjectKey",
         {{"screens/menu.json", R"({"name": "Menu", "positon": [1, 2]})"}},
         {"screens/menu.json: Menu: unknown key \"positon\" (did you mean \"position\"?)"}},
        {"RectValueMalformed",
         {{"screens/menu.json", R"({"name": "Menu", "rect": {"size": [1]}})"}},
         {"screens/menu.json: Menu: rect: \"size\" must be [x, y], got [1]"}},
        {"RectKeyUnknown",
         {{"screens/menu.json", R"({"name": "Menu", "rect": {"sise": [1, 2]}})"}},
         {"screens/menu.json: Menu: rect: unknown key \"sise\" (did you mean \"size\"?)"}},
        {"RectAnchorsTwice",
         {{"screens/menu.json",
           R"({"name": "Menu", "rect": {"stretch": true, "anchor": [0, 0]}})"}},
         {"screens/menu.json: Menu: rect: give one of \"stretch\", \"anchor\", or \"anchorMin\""}},
        {"RectAnchorsCrossed",
         {{"screens/menu.json",
           R"({"name": "Menu", "rect": {"anchorMin": [1, 0], "anchorMax": [0, 1]}})"}},
         {"screens/menu.json: Menu: rect: anchorMin must not be right of or above anchorMax"}},
        {"PositionBesideRect",
         {{"screens/menu.json", R"({"name": "Menu", "rect": {}, "position": [1, 2]})"}},
         {"screens/menu.json: Menu: position: an object with a \"rect\" is placed by the rect's "
          "\"pos\""}},

        // Components and fields.
        {"UnknownComponentType",
         {{"screens/menu.json", menuWith(R"({"type": "Prob"})")}},
         {"screens/menu.json: Menu/Panel: components[0]: unknown component type \"Prob\" (did you "
          "mean \"Probe\"?)"}},
        {"ComponentWithoutType",
         {{"screens/menu.json", menuWith(R"({"flag": true})")}},
         {"screens/menu.json: Menu/Panel: components[0]: a component needs a \"type\""}},
        {"UnknownField",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "flg": true})")}},
         {"screens/menu.json: Menu/Panel: Probe: unknown field \"flg\" (did you mean \"flag\"?)"}},
        {"UnknownFieldWithoutNearMiss",
         {{"screens/menu.json", menuWith(R"({"type": "Needy", "target": ".", "zzzzzz": 1})")}},
         {"screens/menu.json: Menu/Panel: Needy: unknown field \"zzzzzz\"; its fields: target, "
          "pair"}},
        {"WrongValueType",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "count": 2.5, "flag": "yes"})")}},
         {"screens/menu.json: Menu/Panel: Probe.count: expected a whole number, got 2.5",
          "screens/menu.json: Menu/Panel: Probe.flag: expected true or false, got \"yes\""}},
        {"IntegerTooLarge",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "count": 3000000000})")}},
         {"Menu/Panel: Probe.count: the number 3000000000 is too large"}},
        {"IntegerTooSmall",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "count": -3000000000})")}},
         {"Menu/Panel: Probe.count: the number -3000000000 is too small"}},
        {"MalformedColourAndVector",
         {{"screens/menu.json",
           menuWith(R"({"type": "Probe", "tint": "#12345", "size": [1, "2"]})")}},
         {"Menu/Panel: Probe.tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"#12345\"",
          "Menu/Panel: Probe.size: expected [x, y], got [1,\"2\"]"}},
        {"UnknownEnumValue",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "mood": "grumpy"})")}},
         {"screens/menu.json: Menu/Panel: Probe.mood: unknown value \"grumpy\"; one of calm, "
          "happy"}},
        {"RequiredFieldMissing",
         {{"screens/menu.json", menuWith(R"({"type": "Needy", "target": null})")}},
         {"screens/menu.json: Menu/Panel: Needy: required field \"target\" is not set"}},
        {"UnknownPicture",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "icon": "handbg"})")}},
         {"screens/menu.json: Menu/Panel: Probe.icon: unknown picture \"handbg\" (did you mean "
          "\"handbag\"?)"}},
        {"UnknownSoundClip",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "sound": "clik"})")}},
         {"screens/menu.json: Menu/Panel: Probe.sound: unknown sound clip \"clik\" (did you mean "
          "\"click\"?)"}},
        {"CustomCheck",
         {{"screens/menu.json", menuWith(R"({"type": "Needy", "target": ".", "pair": ["."]})")}},
         {"screens/menu.json: Menu/Panel: Needy: pair must hold 2 entries, not 1"}},

        // References.
        {"UnresolvedPath",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "buddy": "Panel/Spto"})")}},
         {"screens/menu.json: Menu/Panel: Probe.buddy: no object at \"Panel/Spto\" (\"Panel\" "
          "holds no \"Spto\" (did you mean \"Spot\"?))"}},
        {"UnresolvedFirstStep",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "buddy": "Nowhere/Spot"})")}},
         {"Menu/Panel: Probe.buddy: no object at \"Nowhere/Spot\" (the root Menu holds no "
          "\"Nowhere\")"}},
        {"EmptyPath",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "buddy": ""})")}},
         {"Menu/Panel: Probe.buddy: an empty path; write \".\" for the template's root"}},
        {"UnknownTemplate",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "buddy": "template:Bot"})")}},
         {"Menu/Panel: Probe.buddy: no template named \"Bot\" (did you mean \"Boot\"?)"}},
        {"ComponentReferenceWithoutThatType",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "tag": "Panel"})")}},
         {"screens/menu.json: Menu/Panel: Probe.tag: \"Panel\" has no Tag (it has Probe)"}},
        {"ListEntryUnresolved",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "friends": [".", "Panel/Gone"]})")}},
         {"screens/menu.json: Menu/Panel: Probe.friends[1]: no object at \"Panel/Gone\""}},
        {"PatternEntryUnresolved",
         {{"screens/menu.json",
           menuWith(
               R"({"type": "Probe", "friends": {"pattern": "Panel/Spot${n}", "var": "n", "from": 1, "to": 2}})")}},
         {"Menu/Panel: Probe.friends[0]: no object at \"Panel/Spot1\"",
          "Menu/Panel: Probe.friends[1]: no object at \"Panel/Spot2\""}},
        {"PatternWithoutItsVariable",
         {{"screens/menu.json",
           menuWith(
               R"({"type": "Probe", "friends": {"pattern": "Panel/Spot", "var": "n", "from": 1, "to": 2}})")}},
         {"Menu/Panel: Probe.friends: the pattern \"Panel/Spot\" does not contain ${n}"}},
        {"PatternTooLong",
         {{"screens/menu.json",
           menuWith(
               R"({"type": "Probe", "friends": {"pattern": "P${n}", "var": "n", "from": 1, "to": 10001}})")}},
         {"Menu/Panel: Probe.friends: the pattern makes 10001 entries; at most 10000"}},
        {"CallTargetLacksType",
         {{"screens/menu.json",
           menuWith(
               R"({"type": "Probe", "onTap": [{"target": "Panel/Spot", "method": "Tag.ping"}]})")}},
         {"screens/menu.json: Menu/Panel: Probe.onTap[0]: the call's target \"Panel/Spot\" has no "
          "Tag"}},
        {"CallMethodUnknown",
         {{"screens/menu.json",
           menuWith(R"({"type": "Tag"}, {"type": "Probe", "onTap": ["Tag.pong"]})")}},
         {"screens/menu.json: Menu/Panel: Probe.onTap[0]: Tag has no method \"pong\" (did you mean "
          "\"ping\"?)"}},
        {"CallMethodUnknownListsTheMethods",
         {{"screens/menu.json",
           menuWith(R"({"type": "Tag"}, {"type": "Probe", "onTap": ["Tag.jump"]})")}},
         {"Probe.onTap[0]: Tag has no method \"jump\" (its methods: ping, wave1, wave2, wave3, "
          "step, "
          "say)"}},
        {"ShortCallWithoutCarrier",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "onTap": ["Tag.ping"]})")}},
         {"screens/menu.json: Menu/Panel: Probe.onTap[0]: call \"Tag.ping\": no object from "
          "Menu/Panel up to its root carries a Tag"}},
        {"CallOfUnknownType",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "onTap": ["Tog.ping"]})")}},
         {"Menu/Panel: Probe.onTap[0]: unknown component type \"Tog\" in call \"Tog.ping\" (did "
          "you mean \"Tag\"?)"}},
        // A call gives exactly what its method takes.
        {"CallArgForAMethodTakingNone",
         {{"screens/menu.json",
           menuWith(
               R"({"type": "Tag"}, {"type": "Probe", "onTap": [{"method": "Tag.ping", "arg": 3}]})")}},
         {"screens/menu.json: Menu/Panel: Probe.onTap[0]: Tag.ping takes no \"arg\", got 3"}},
        {"CallNumberArgMissing",
         {{"screens/menu.json",
           menuWith(R"({"type": "Tag"}, {"type": "Probe", "onTap": ["Tag.step"]})")}},
         {"Probe.onTap[0]: Tag.step needs a whole number as its \"arg\", got none"}},
        {"CallNumberArgAsText",
         {{"screens/menu.json",
           menuWith(
               R"({"type": "Tag"}, {"type": "Probe", "onTap": [{"method": "Tag.step", "arg": "3"}]})")}},
         {"Probe.onTap[0]: Tag.step needs a whole number as its \"arg\", got \"3\""}},
        {"CallNumberArgNotWhole",
         {{"screens/menu.json",
           menuWith(
               R"({"type": "Tag"}, {"type": "Probe", "onTap": [{"method": "Tag.step", "arg": 2.5}]})")}},
         {"Probe.onTap[0]: Tag.step needs a whole number as its \"arg\", got 2.5"}},
        {"CallNumberArgBeyondInt",
         {{"screens/menu.json",
           menuWith(
               R"({"type": "Tag"}, {"type": "Probe", "onTap": [{"method": "Tag.step", "arg": 4294967296}]})")}},
         {"Probe.onTap[0]: Tag.step needs a whole number as its \"arg\", got 4294967296"}},
        {"CallTextArgAsNumber",
         {{"screens/menu.json",
           menuWith(
               R"({"type": "Tag"}, {"type": "Probe", "onTap": [{"method": "Tag.say", "arg": 7}]})")}},
         {"Probe.onTap[0]: Tag.say needs a text as its \"arg\", got 7"}},
        {"CallObjectWithoutMethod",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "onTap": [{"arg": 7}]})")}},
         {"Probe.onTap[0]: a call written as an object needs a \"method\""}},
        {"CallWithoutMethodName",
         {{"screens/menu.json", menuWith(R"({"type": "Probe", "onTap": ["ping"]})")}},
         {"Menu/Panel: Probe.onTap[0]: a call's method is \"Type.method\", got \"ping\""}},

        // Fragments and parameters.
        {"UseOfMissingFile",
         {{"screens/menu.json", R"({"name": "Menu", "children": [{"use": "prefabs/nope.json"}]})"}},
         {"screens/menu.json: Menu: use \"prefabs/nope.json\": no such file"}},
        {"UseWithExtraKey",
         {{"screens/menu.json",
           R"({"name": "Menu", "children": [{"use": "prefabs/a.json", "name": "X"}]})"},
          {"prefabs/a.json", R"({"name": "A"})"}},
         {"screens/menu.json: Menu: children[0]: unknown key \"name\" beside \"use\""}},
        {"UseCycle",
         {{"screens/menu.json", R"({"name": "Menu", "children": [{"use": "prefabs/a.json"}]})"},
          {"prefabs/a.json", R"({"name": "A", "children": [{"use": "prefabs/b.json"}]})"},
          {"prefabs/b.json", R"({"name": "B", "children": [{"use": "prefabs/a.json"}]})"}},
         {"prefabs/b.json: Menu/A/B: use \"prefabs/a.json\": makes a cycle: screens/menu.json -> "
          "prefabs/a.json -> prefabs/b.json -> prefabs/a.json"}},
        {"UnknownParameter",
         {{"screens/menu.json",
           R"({"name": "Menu", "children": [{"use": "prefabs/tile.json", "with": {"name": "T", "color": "#fff"}}]})"},
          {"prefabs/tile.json",
           R"({"name": "${name}", "components": [{"type": "Probe", "label": "${colour}"}]})"}},
         {"prefabs/tile.json: Menu/T: components: unknown parameter ${colour} (did you mean "
          "\"color\"?)",
          "screens/menu.json: Menu: use \"prefabs/tile.json\": parameter \"color\" is not used by "
          "prefabs/tile.json"}},
        {"ParametersOfWithAndOfEachCopyUnused",
         {{"screens/menu.json", R"({"name": "Menu", "children": [{"use": "prefabs/a.json",
               "with": {"w": 1}, "repeat": [{"r": 2}, {"s": 3}]}]})"},
          {"prefabs/a.json", R"({"name": "A"})"}},
         {"screens/menu.json: Menu: use \"prefabs/a.json\": parameter \"r\" is not used by "
          "prefabs/a.json",
          "screens/menu.json: Menu: use \"prefabs/a.json\": parameter \"s\" is not used by "
          "prefabs/a.json",
          "screens/menu.json: Menu: use \"prefabs/a.json\": parameter \"w\" is not used by "
          "prefabs/a.json"}},
        {"ParameterOutsideAnyUse",
         {{"screens/menu.json", R"({"name": "Menu${x}"})"}},
         {"screens/menu.json: name: unknown parameter ${x} (no parameters are given here)"}},
        {"ParameterListInsideText",
         {{"screens/menu.json",
           R"({"name": "Menu", "children": [{"use": "prefabs/t.json", "with": {"p": [1]}}]})"},
          {"prefabs/t.json", R"({"name": "T${p}"})"}},
         {"prefabs/t.json: Menu: name: parameter \"p\" is a list and cannot be part of the text "
          "\"T${p}\""}},
        {"UnclosedParameter",
         {{"screens/menu.json",
           R"({"name": "Menu", "components": [{"type": "Probe", "label": "a ${b"}]})"}},
         {"screens/menu.json: Menu: components: unclosed \"${\" in \"a ${b\""}},
        {"RepeatTooLong",
         {{"screens/menu.json",
           R"({"name": "Menu", "children": [{"use": "prefabs/c.json", "repeat": {"var": "i", "from": 0, "to": 10000}}]})"},
          {"prefabs/c.json", R"({"name": "C${i}"})"}},
         {"screens/menu.json: Menu: use \"prefabs/c.json\": repeat makes 10001 copies; a repeat "
          "makes at most 10000"}},
        {"RepeatBackwards",
         {{"screens/menu.json",
           R"({"name": "Menu", "children": [{"use": "prefabs/c.json", "repeat": {"var": "i", "from": 3, "to": 1}}]})"},
          {"prefabs/c.json", R"({"name": "C${i}"})"}},
         {"Menu: use \"prefabs/c.json\": repeat runs from 3 down to 1; from must not be above to"}},
        {"RepeatEntryNotAnObject",
         {{"screens/menu.json",
           R"({"name": "Menu", "children": [{"use": "prefabs/c.json", "repeat": [{"i": 1}, 2]}]})"},
          {"prefabs/c.json", R"({"name": "C${i}"})"}},
         {"Menu: use \"prefabs/c.json\": repeat[1] must be an object of parameters, got a number"}},
        {"TemplateFileMakesSeveralObjects",
         {{"screens/menu.json",
           R"({"use": "prefabs/c.json", "repeat": {"var": "i", "from": 1, "to": 3}})"},
          {"prefabs/c.json", R"({"name": "C${i}"})"}},
         {"screens/menu.json: a template file holds one object, but this one makes 3"}},
        {"FragmentWithBrokenJsonIsReportedOnce",
         {{"screens/menu.json",
           R"({"name": "Menu", "children": [{"use": "prefabs/c.json", "repeat": [{"i": 1}, {"i": 2}]}, {"use": "prefabs/c.json", "with": {"i": 3}}]})"},
          {"prefabs/c.json", R"({"name": "C${i}",})"}},
         {"prefabs/c.json: invalid JSON: parse error at line 1, column 18"}},

        // Indexes of pictures and sounds.
        {"AtlasIndexMissing", {{"pictures/atlas.json", ""}}, {"pictures/atlas.json: no such file"}},
        {"AtlasImageMissing",
         {{"pictures/atlas.png", ""}},
         {"pictures/atlas.json: its image \"atlas.png\" does not exist"}},
        {"AtlasEntryBroken",
         {{"pictures/atlas.json",
           R"({"image": "atlas.png", "pictures": {"bag": {"x": 0, "y": 0, "w": 4}}})"}},
         {"pictures/atlas.json: picture bag: \"h\" is missing or not a number"}},
        {"SoundFileMissing",
         {{"sounds/music.wav", ""}},
         {"sounds/sounds.json: clip \"music\": its file \"music.wav\" does not exist"}},
        {"SoundIndexNotAnObject",
         {{"sounds/sounds.json", "[]"}},
         {"sounds/sounds.json: expected an object of clip name -> file, got []"}},
    };
    return cases;
}

// ContentTest is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ContentProblems : public ContentTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ContentProblems, EachBrokenContentGivesExactlyItsProblems) {
    // An empty text stands for a removed file, so a row cannot ask for a file that exists but is
    // empty.
    for (const auto& [path, text] : GetParam().files) {
        if (text.empty())
            source.files.erase(path);
        else
            source.files[path] = text;
    }
    LoadResult r = load();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.boot, nullptr);
    // The count must match too, so one mistake that drags a second problem behind it fails the row
    // even if the expected text is found. WrongValueType, for example, must give two lines, for
    // count and for flag.
    ASSERT_EQ(r.problems.size(), GetParam().expected.size()) << joined(r.problems);
    for (const std::string& fragment : GetParam().expected) {
        // The order of problems is left open, and a fragment may match anywhere in a line. Two
        // fragments could match the same line, so each has to be particular to its own.
        bool found = std::any_of(r.problems.begin(), r.problems.end(), [&](const std::string& p) {
            return p.find(fragment) != std::string::npos;
        });
        EXPECT_TRUE(found) << "missing: " << fragment << "\nproblems:" << joined(r.problems);
    }
}

// Names each test after its row in place of a bare index, so a single row can be picked by name.
INSTANTIATE_TEST_SUITE_P(ContentBroken, ContentProblems, ::testing::ValuesIn(brokenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Content that would grow without end, or too far to be real, stops at a limit with one
// problem saying which.
struct RunawayCase {
    const char* name;
    // A function and not a ready map, so the large texts are built only when their case runs and
    // not while tests are registered. The lambdas in the table capture nothing, which is what lets
    // them turn into this plain pointer.
    std::map<std::string, std::string> (*files)();
    // Has to appear in some problem; others may stand beside it, unlike in the table above.
    const char* expected;
};

void PrintTo(const RunawayCase& c, std::ostream* out) {
    *out << c.name;
}

// prefabs/f0.json uses f1.json, which uses f2.json, … up to `last`; each one is `levels`
// objects deep.
std::map<std::string, std::string> fragmentChain(int last, int levels) {
    std::map<std::string, std::string> files;
    // Menu adds one object above the chain, and its use of f0 is the first of the nested uses.
    files["screens/menu.json"] = R"({"name": "Menu", "children": [{"use": "prefabs/f0.json"}]})";
    // Both ends count, so fragmentChain(20, 1) writes 21 fragments, f0 to f20.
    for (int i = 0; i <= last; ++i) {
        // Each file ends in a use of the next one, and the last ends in a plain object, so the
        // chain is finite and is stopped by a limit and not as a cycle.
        std::string inner = i < last
                                ? R"({"use": "prefabs/f)" + std::to_string(i + 1) + R"(.json"})"
                                : R"({"name": "End"})";
        // Wraps from the inside out, so L0 ends up as the outermost object. With two levels the
        // file reads L0, then L1, then the use or End.
        for (int l = levels - 1; l >= 0; --l)
            inner = R"({"name": "L)" + std::to_string(l) + R"(", "children": [)" + inner + "]}";
        files["prefabs/f" + std::to_string(i) + ".json"] = inner;
    }
    return files;
}

const std::vector<RunawayCase>& runawayCases() {
    // Each case is sized so that its own limit is met before the others. In the first, f0 to f15
    // are 16 uses, so the use of f16 is the one refused. In the second, 11 fragments of 11
    // objects, with Menu and End, would go 123 levels deep, past 100, while using only 11 nested
    // fragments, fewer than the 16 allowed.
    static const std::vector<RunawayCase> cases = {
        {"FragmentsNestTooDeep", [] { return fragmentChain(20, 1); },
         "prefabs/f15.json: Menu/L0/L0/L0/L0/L0/L0/L0/L0/L0/L0/L0/L0/L0/L0/L0/L0: "
         "use \"prefabs/f16.json\": fragments nest deeper than 16 uses"},
        {"ObjectsNestTooDeep", [] { return fragmentChain(10, 11); },
         "objects nest deeper than 100 levels"},
        {"TooManyObjects",
         [] {
             // Each repeat stays within 10000 copies; only together are they too many. A row and
             // its cells are 10001 objects, so Menu and four rows make 40005, and the 50000th
             // object falls among the cells of the fifth row, R5.
             return std::map<std::string, std::string>{
                 {"screens/menu.json", R"({"name": "Menu", "children": [{"use": "prefabs/row.json",
                     "repeat": {"var": "r", "from": 1, "to": 6}}]})"},
                 {"prefabs/row.json", R"({"name": "R${r}", "children": [{"use": "prefabs/c.json",
                     "repeat": {"var": "c", "from": 1, "to": 10000}}]})"},
                 {"prefabs/c.json", R"({"name": "C${c}"})"}};
         },
         "prefabs/c.json: Menu/R5: children[0]: the content makes more than 50000 objects"},
        {"ValuesGrowTooLarge",
         [] {
             // The list has 1000 numbers and goes whole into each of 10000 copies, about ten
             // million values against two million allowed. The objects are only 10001, so the
             // object limit stays out of the way.
             std::string big = "[0";
             // Begins at 1 because the 0 is already in the text.
             for (int i = 1; i < 1000; ++i)
                 big += "," + std::to_string(i);
             big += "]";
             return std::map<std::string, std::string>{
                 {"screens/menu.json",
                  R"({"name": "Menu", "children": [{"use": "prefabs/c.json",
                     "with": {"v": )" +
                      big + R"(}, "repeat": {"var": "i", "from": 1, "to": 10000}}]})"},
                 {"prefabs/c.json",
                  R"({"name": "C${i}", "components": [{"type": "Probe", "size": "${v}"}]})"}};
         },
         "screens/menu.json: Menu: use \"prefabs/c.json\": the content grows beyond 2000000 values "
         "once its fragments are expanded"},
        {"TextPassedOnTenTimesOver",
         // Each fragment passes its parameter on as ten copies of itself: 2.5 KB of files would
         // make a text of 25 GB.
         [] {
             // The text starts with 25 letters and grows tenfold at each use, so f6 receives 25
             // million. All the texts up to there come to about 28 MB and still fit. The one for
             // f7 would be 250 MB, so the load must stop at f6, before that text is made.
             std::map<std::string, std::string> files = {
                 {"screens/menu.json", R"({"name": "Menu", "children": [{"use": "prefabs/f0.json",
                     "with": {"x": "abcdefghijklmnopqrstuvwxy"}}]})"},
                 {"prefabs/f9.json",
                  R"({"name": "F", "components": [{"type": "Probe", "label": "${x}"}]})"}};
             std::string tenTimes;
             for (int i = 0; i < 10; ++i)
                 tenTimes += "${x}";
             // f0 to f8 pass the text on and f9 shows it. That is ten nested uses, below the limit
             // of 16, so only the size of the text can stop it.
             for (int i = 0; i < 9; ++i)
                 files["prefabs/f" + std::to_string(i) + ".json"] =
                     R"({"name": "F", "children": [{"use": "prefabs/f)" + std::to_string(i + 1) +
                     R"(.json", "with": {"x": ")" + tenTimes + R"("}}]})";
             return files;
         },
         "prefabs/f6.json: Menu/F/F/F/F/F/F/F: use \"prefabs/f7.json\": the text made by putting "
         "parameters in grows beyond 32 MB"},
        {"ALongTextCopiedTenThousandTimes",
         // A parameter that holds a long text beside a placeholder is copied for every use,
         // used or not: 160 MB of copies.
         [] {
             // At 16000 letters a copy, 32 MB are used up after roughly two thousand of the ten
             // thousand copies. The objects, two for each copy and Menu, stay far below their own
             // limit.
             return std::map<std::string, std::string>{
                 {"screens/menu.json", R"({"name": "Menu", "children": [{"use": "prefabs/c.json",
                     "repeat": {"var": "i", "from": 1, "to": 10000}}]})"},
                 {"prefabs/c.json", R"({"name": "C${i}", "children": [{"use": "prefabs/d.json",
                     "with": {"w": ["${i}", ")" +
                                        std::string(16000, 'a') + R"("]}}]})"},
                 {"prefabs/d.json", R"({"name": "D"})"}};
         },
         "the text made by putting parameters in grows beyond 32 MB"},
        {"AProblemRepeatedBeyondCounting",
         // Ten thousand uses of a fragment with unknown parameters in a long text: each is the
         // same problem again, and describing it each time costs like making values.
         [] {
             // Forty placeholders in each of 10000 copies are 400000 unknown parameters, so the
             // work has to be counted even where it yields no new value.
             std::string unknown;
             for (int i = 0; i < 40; ++i)
                 unknown += "${nope}";
             return std::map<std::string, std::string>{
                 {"screens/menu.json", R"({"name": "Menu", "children": [{"use": "prefabs/row.json",
                     "repeat": {"var": "r", "from": 1, "to": 10000}}]})"},
                 {"prefabs/row.json", R"({"name": "R${r}", "children": [{"use": "prefabs/none.json",
                     "with": {"a": ")" + unknown +
                                          R"("}}]})"}};
         },
         "the content grows beyond 2000000 values once its fragments are expanded"},
        {"PathsTooCostlyToFollow",
         // 200 x 200 objects all named "a", and 200 paths that search all of them.
         [] {
             // Menu, 200 children and 200 * 200 grandchildren are 40201 objects, still allowed.
             // Each path must look under all 40000 grandchildren before it can say that there is
             // no such object, so 200 paths take at least 8 million steps, past the limit of 5
             // million.
             return std::map<std::string, std::string>{
                 {"screens/menu.json", R"({"name": "Menu", "children": [{"use": "prefabs/a.json",
                     "repeat": {"var": "i", "from": 1, "to": 200}}], "components": [{"type": "Probe",
                     "friends": {"pattern": "a/a/x${n}", "var": "n", "from": 1, "to": 200}}]})"},
                 {"prefabs/a.json", R"({"name": "a", "children": [{"use": "prefabs/b.json",
                     "repeat": {"var": "j", "from": 1, "to": 200}}]})"},
                 {"prefabs/b.json", R"({"name": "a"})"}};
         },
         "following the content's paths takes more than 5000000 steps; are many objects named "
         "alike?"},
    };
    return cases;
}

// Kept apart from ContentProblems because content stopped midway may report other problems too,
// and here only the one that names the limit matters.
class ContentRunaway : public ContentTest, public ::testing::WithParamInterface<RunawayCase> {};

TEST_P(ContentRunaway, StopsAtALimitWithAProblem) {
    // The content is built here, and the returned map lives until the loop ends. Files are only
    // added or replaced, so the rest of the fixture's content stays in place.
    for (const auto& [path, text] : GetParam().files())
        source.files[path] = text;
    LoadResult r = load();
    EXPECT_FALSE(r.ok);
    // The place of the limit's problem in the list is left open.
    bool found = std::any_of(r.problems.begin(), r.problems.end(), [&](const std::string& p) {
        return p.find(GetParam().expected) != std::string::npos;
    });
    EXPECT_TRUE(found) << "missing: " << GetParam().expected << "\nproblems:" << joined(r.problems);
}

INSTANTIATE_TEST_SUITE_P(ContentLimits, ContentRunaway, ::testing::ValuesIn(runawayCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// These tests look at the problems as a whole, at how many there are, in what order and with what
// cap, and at mistakes made in code instead of content.
class ContentValidation : public ContentTest {};

TEST_F(ContentValidation, ReportsEveryProblemNotJustTheFirst) {
    source.files["game.json"] = R"({"boot": "scenes/boot.json",
        "templates": ["screens/menu.json", "screens/shop.json"]})";
    // The menu has a count that is text and an unknown type; the shop has a path to nothing and an
    // unknown picture. Finding all 4 means that the loader goes on after a bad component and after
    // a bad template.
    source.files["screens/menu.json"] =
        menuWith(R"({"type": "Probe", "count": "x"}, {"type": "Nope"})");
    source.files["screens/shop.json"] = R"({"name": "Shop", "components": [{"type": "Probe",
        "buddy": "Missing", "icon": "none"}]})";
    LoadResult r = load();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.problems.size(), 4u) << joined(r.problems);
}

TEST_F(ContentValidation, ABrokenIndexIsOneProblemNotOnePerUse) {
    // Without a readable index no picture name can be known. Reporting "a" and "b" as unknown as
    // well would make three problems and bury the one that matters.
    source.files["pictures/atlas.json"] = "{";
    source.files["screens/menu.json"] =
        menuWith(R"({"type": "Probe", "icon": "a"}, {"type": "Probe", "icon": "b"})");
    LoadResult r = load();
    ASSERT_EQ(r.problems.size(), 1u) << joined(r.problems);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the line begins with the text.
    EXPECT_EQ(r.problems[0].rfind("pictures/atlas.json: invalid JSON", 0), 0u) << r.problems[0];
}

TEST_F(ContentValidation, ManyProblemsAreCappedWithACount) {
    // Each of the 600 copies has its own name and so gives its own problem about the key "bad".
    source.files["screens/menu.json"] = R"({"name": "Menu", "children": [{"use": "prefabs/c.json",
        "repeat": {"var": "i", "from": 1, "to": 600}}]})";
    source.files["prefabs/c.json"] = R"({"name": "C${i}", "bad": 1})";
    LoadResult r = load();
    // The one extra line is the count of those left out. It says 100 of 600 here, so the test also
    // holds kMaxKept to 500.
    ASSERT_EQ(r.problems.size(), Problems::kMaxKept + 1);
    EXPECT_EQ(r.problems.back(), "… and 100 more problems");
}

TEST_F(ContentValidation, EngineComponentsCheckAnimatorStates) {
    // Has to come before the load, since a type that the registry does not know is a problem in
    // itself.
    registerEngineComponents(registry);
    // The state "pulse", the Image and the Button are sound, and the Button's short call finds the
    // Image on its own object. Only the state "broken" and the default state "idle", which is not
    // in the list, may give problems.
    source.files["screens/menu.json"] = R"({"name": "Menu", "components": [
        {"type": "Animator", "defaultState": "idle", "states": {
            "pulse": {"duration": 1, "tracks": [{"property": "scale", "keys": [[0, [1, 1]], [1, [2, 2]]]}]},
            "broken": {"tracks": [{"property": "wobble", "keys": []}]}}},
        {"type": "Image", "picture": "sneaker", "shape": "circle"},
        {"type": "Button", "onClick": ["Image.setNativeSize"]}]})";
    LoadResult r = load();
    ASSERT_EQ(r.problems.size(), 2u) << joined(r.problems);
    // The order is relied on: the problem from reading the states comes before the one from
    // checking the finished component. Only the start of the line is compared, so the wording of
    // what is wrong with the state may change.
    EXPECT_EQ(
        r.problems[0].rfind("screens/menu.json: Menu: Animator.states: state \"broken\": ", 0), 0u)
        << r.problems[0];
    EXPECT_EQ(r.problems[1],
              "screens/menu.json: Menu: Animator: defaultState \"idle\" is not one of its states");
}

TEST_F(ContentValidation, RegisteringReadersForUnknownTypesIsACodingMistake) {
    // Empty functions are enough, because the type's name alone must make the registration throw.
    // The mistake shows up at once, where the code registers, and not later in the problems of
    // some load.
    EXPECT_THROW(registry.addReader("Nope", "x", {}), std::logic_error);
    EXPECT_THROW(registry.addCheck("Nope", {}), std::logic_error);
}

} // namespace
