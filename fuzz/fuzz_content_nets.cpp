// The content loader over nets of files that use each other: a template and up to seven
// fragments, each fragment using others with "with" parameters and "repeat"s, passing its
// parameters on inside longer texts ("${x}${x}"), as lists and objects, or as themselves. The
// input's bytes are choices, not text: every input makes well-formed content files, so the
// fuzzer spends its time on how deep and how wide a net grows, not on JSON syntax. Whatever
// the net, loading ends with problems or a content that loads, within the loader's limits.
//
// Each byte picks one thing (how many files, which file a use names, what a parameter holds);
// when the bytes run out every further choice is the first one. Choices are made one statement
// at a time, so that every compiler makes the same net of the same bytes.
#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/world.hpp"
#include "fuzz/small_content.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

class Choices {
  public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // A number in [0, n).
    int pick(int n) { return at_ < size_ ? data_[at_++] % n : 0; }
    bool chance() { return pick(2) == 1; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

const char* const kNames[] = {"x", "y", "n", "i"};

std::string fragmentFile(int index) {
    return "prefabs/f" + std::to_string(index) + ".json";
}

std::string parameterName(Choices& c) {
    return kNames[c.pick(4)];
}

// A text with some of the parameters in it: "${x}${x}", "p${n}", "${unknown}", "${x".
std::string text(Choices& c) {
    std::string out;
    for (int part = 0, parts = 1 + c.pick(12); part < parts; ++part) {
        switch (c.pick(6)) {
        case 0:
            out += "A";
            break;
        case 1:
            out += "${" + parameterName(c) + "}";
            break;
        case 2:
            out += "${" + parameterName(c) + "}";
            out += "${" + parameterName(c) + "}";
            break;
        case 3: // the text passed on ten times over
            for (int copy = 0; copy < 10; ++copy)
                out += "${x}";
            break;
        case 4:
            out += std::string(static_cast<std::size_t>(1) << c.pick(10), 'z');
            break;
        default:
            out += c.chance() ? "${nope}" : "${" + parameterName(c);
            break;
        }
    }
    return out;
}

// A parameter's value: a text, the parameter itself, a number, a list or an object of them.
json value(Choices& c, int depth) {
    switch (depth > 3 ? c.pick(3) : c.pick(6)) {
    case 0:
        return text(c);
    case 1:
        return "${" + parameterName(c) + "}";
    case 2:
        return c.pick(200) - 20;
    case 3: {
        json list = json::array();
        for (int i = 0, n = c.pick(5); i < n; ++i)
            list.push_back(value(c, depth + 1));
        return list;
    }
    case 4: {
        json object = json::object();
        for (int i = 0, n = c.pick(4); i < n; ++i) {
            std::string name = parameterName(c); // chosen before the value it names
            object[name] = value(c, depth + 1);
        }
        return object;
    }
    default:
        return c.chance();
    }
}

json repeat(Choices& c) {
    if (c.chance()) {
        json sets = json::array();
        for (int i = 0, n = 1 + c.pick(12); i < n; ++i)
            sets.push_back({{parameterName(c), value(c, 2)}});
        return sets;
    }
    const int from = c.pick(4) - 1;
    static const int kCounts[] = {1, 2, 10, 100, 10000, 10001};
    return {{"var", parameterName(c)}, {"from", from}, {"to", from + kCounts[c.pick(6)] - 1}};
}

// A use of another file of the net; mostly one further on (a net that ends), sometimes one
// before it (a cycle).
json use(Choices& c, int self, int files) {
    int target = self + 1 + c.pick(3);
    if (c.pick(8) == 0) target = c.pick(files);
    json out = {{"use", target >= files ? "prefabs/missing.json" : fragmentFile(target)}};
    if (c.pick(4) != 0) {
        json with = json::object();
        for (int i = 0, n = 1 + c.pick(3); i < n; ++i) {
            std::string name = parameterName(c);
            with[name] = value(c, 0);
        }
        out["with"] = with;
    }
    if (c.pick(3) == 0) out["repeat"] = repeat(c);
    return out;
}

json component(Choices& c) {
    switch (c.pick(3)) {
    case 0:
        return {{"type", "Text"},
                {"text", text(c)},
                {"fontSize", c.chance() ? json(12) : json("${n}")}};
    case 1:
        return {{"type", "Image"}, {"picture", c.chance() ? "handbag" : "${x}"}};
    default:
        return {{"type", "Button"}, {"target", "${y}"}};
    }
}

// A file of the net: an object with parameters in its name and components, and uses below it.
json object(Choices& c, int self, int files, const std::string& name) {
    json out = {{"name", c.chance() ? name : name + "${" + parameterName(c) + "}"}};
    if (c.chance()) {
        json components = json::array();
        for (int i = 0, n = c.pick(3); i < n; ++i)
            components.push_back(component(c));
        out["components"] = components;
    }
    json children = json::array();
    for (int i = 0, n = c.pick(4); i < n; ++i)
        children.push_back(c.pick(4) == 0 ? json{{"name", text(c)}} : use(c, self, files));
    if (!children.empty()) out["children"] = children;
    return out;
}

eng::MemorySource net(Choices& c) {
    eng::MemorySource s = smallContent("screens/net.json");
    const int fragments = 1 + c.pick(7);
    s.files["screens/net.json"] = object(c, -1, fragments, "Net").dump();
    for (int i = 0; i < fragments; ++i)
        s.files[fragmentFile(i)] = object(c, i, fragments, "F" + std::to_string(i)).dump();
    return s;
}

const eng::ComponentRegistry& registry() {
    static const eng::ComponentRegistry r = [] {
        eng::ComponentRegistry out;
        eng::registerEngineComponents(out);
        return out;
    }();
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices(data, size);
    eng::MemorySource source = net(choices);
    eng::Services services; // every service does nothing by default
    eng::World world(services);
    eng::LoadResult result = eng::loadContent(source, world, registry());
    // SHOPALONG_NET_SHOW=1 fuzz_content_nets_replay INPUT: the net an input makes, and its fate.
    if (std::getenv("SHOPALONG_NET_SHOW")) {
        for (const auto& [file, text] : source.files)
            if (file.ends_with(".json"))
                std::fprintf(stderr, "%s:\n%s\n", file.c_str(), text.c_str());
        for (const std::string& line : result.problems)
            std::fprintf(stderr, "problem: %s\n", line.c_str());
    }
    if (result.ok)
        for (eng::Object* t : result.templates)
            world.instantiate(*t);
    return 0;
}
