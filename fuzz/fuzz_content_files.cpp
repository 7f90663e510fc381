// The content loader and its checks over every kind of content file: the game's real content,
// with one of its files (a screen, a prefab, a template, the boot scene, the picture atlas
// table, the sound table or game.json) replaced by the input. Whatever the bytes, loading ends
// with problems or with a content that loads; one that loads runs a few frames.
//
// Loading all of the content takes most of a second under the sanitizers, so unless the input
// is game.json or the boot scene, the manifest lists only the templates the replaced file
// belongs to (a prefab: the templates that use it; a level: also the goods it names), with a
// boot scene of just a camera, and the templates are placed in the world as they are.
//
// The input is the file's path in the content folder on the first line, then its bytes:
//   screens/level3.json
//   {"name": "Level3", …}
// The content comes from SHOPALONG_FUZZ_CONTENT when set, else from the build's content folder
// (the replay tool; the libFuzzer program needs the variable).
#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "game/register_components.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCameraBoot = "scenes/fuzz_camera_boot.json";

const eng::MemorySource& realContent() {
    static const eng::MemorySource source = [] {
        const char* env = std::getenv("SHOPALONG_FUZZ_CONTENT");
        const fs::path dir = env && *env ? env : SHOPALONG_CONTENT_DIR;
        eng::MemorySource out;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            out.files[entry.path().lexically_relative(dir).generic_string()] = {
                std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
        if (!out.files.count(eng::kManifestFile)) {
            std::fprintf(stderr, "fuzz_content_files: no content in %s\n", dir.c_str());
            std::exit(2);
        }
        out.files[kCameraBoot] = R"({"name": "Boot", "children": [{"name": "Main Camera",
            "components": [{"type": "Camera", "isMain": true, "orthographicSize": 5}]}]})";
        return out;
    }();
    return source;
}

// For each real file, the manifest that loads it with as little else as possible.
class Manifests {
  public:
    explicit Manifests(const eng::MemorySource& content) {
        nlohmann::json manifest = nlohmann::json::parse(content.files.at(eng::kManifestFile));
        font_ = manifest.value("font", "");
        std::map<std::string, std::string> templateByName; // root name -> file
        for (const auto& t : manifest["templates"]) {
            const std::string file = t.get<std::string>();
            templates_.push_back(file);
            std::smatch m;
            const std::string& text = content.files.at(file);
            if (std::regex_search(text, m, std::regex(R"re("name"\s*:\s*"([^"]+)")re")))
                templateByName[m[1]] = file;
        }
        for (const std::string& t : templates_) {
            // Every file the template reaches through "use", and the templates it names.
            std::set<std::string> reached{t}, names;
            std::vector<std::string> todo{t};
            while (!todo.empty()) {
                auto it = content.files.find(todo.back());
                todo.pop_back();
                if (it == content.files.end()) continue;
                static const std::regex use(R"re("(prefabs/[^"]+\.json)")re");
                static const std::regex named(R"re("template:([^/"]+))re");
                for (std::sregex_iterator m(it->second.begin(), it->second.end(), use), end;
                     m != end; ++m)
                    if (reached.insert((*m)[1]).second) todo.push_back((*m)[1]);
                for (std::sregex_iterator m(it->second.begin(), it->second.end(), named), end;
                     m != end; ++m)
                    names.insert((*m)[1]);
            }
            std::set<std::string> needed{t};
            for (const std::string& n : names)
                if (templateByName.count(n)) needed.insert(templateByName[n]);
            for (const std::string& file : reached)
                if (!for_.count(file) || needed.size() < for_[file].size()) for_[file] = needed;
        }
    }

    // The manifest for content whose file `path` is replaced; empty: the real one.
    std::string forFile(const std::string& path) const {
        if (path == eng::kManifestFile || path == "scenes/boot.json") return {};
        auto it = for_.find(path);
        std::set<std::string> templates =
            it != for_.end() ? it->second : std::set<std::string>{templates_[0]};
        nlohmann::json out = {{"boot", kCameraBoot}, {"templates", templates}};
        if (!font_.empty()) out["font"] = font_;
        return out.dump();
    }

  private:
    std::string font_;
    std::vector<std::string> templates_;
    std::map<std::string, std::set<std::string>> for_;
};

const Manifests& manifests() {
    static const Manifests m(realContent());
    return m;
}

const eng::ComponentRegistry& registry() {
    static const eng::ComponentRegistry r = [] {
        eng::ComponentRegistry out;
        eng::registerEngineComponents(out);
        game::registerComponents(out);
        return out;
    }();
    return r;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)manifests();
    (void)registry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t eol = input.find('\n');
    if (eol == std::string_view::npos || eol == 0 || eol > 200) return 0;
    const std::string path(input.substr(0, eol));
    eng::MemorySource source = realContent();
    const std::string manifest = manifests().forFile(path);
    if (!manifest.empty()) source.files[eng::kManifestFile] = manifest;
    source.files[path] = std::string(input.substr(eol + 1));

    eng::MemoryPreferences prefs;
    eng::Services services; // the other services do nothing by default
    services.prefs = &prefs;
    eng::World world(services);
    eng::LoadResult result = eng::loadContent(source, world, registry());
    if (!result.ok || !result.boot) return 0;
    if (manifest.empty()) {
        world.loadScene(*result.boot);
    } else {
        for (eng::Object* t : result.templates)
            world.instantiate(*t);
    }
    for (int frame = 0; frame < 3; ++frame)
        world.step(1.0 / 60);
    return 0;
}
