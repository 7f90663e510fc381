// Feeds arbitrary bytes to the content loader as the authored files of an otherwise sound
// content. Whatever the bytes, the loader must answer with problems or a loaded content, and
// never crash, hang or run out of memory; a content that loads is copied into the scene once,
// as the game would.
//
// The input is up to three files separated by a line "--": the template screens/fuzz.json,
// then the fragments prefabs/a.json and prefabs/b.json it may use.
#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/world.hpp"
#include "fuzz/small_content.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The engine's components have no plain object or list fields; this one has.
struct Links : eng::ComponentOf<Links> {
    static constexpr const char* kTypeName = "Links";
    static void describe(eng::Fields<Links>& f) {
        f.field("one", &Links::one)
            .field("many", &Links::many)
            .field("tag", &Links::tag)
            .required();
    }
    eng::ObjectId one;
    std::vector<eng::ObjectId> many;
    eng::CompRef<Links> tag;
};

const eng::ComponentRegistry& registry() {
    static const eng::ComponentRegistry r = [] {
        eng::ComponentRegistry out;
        eng::registerEngineComponents(out);
        out.add<Links>();
        return out;
    }();
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::MemorySource source = smallContent("screens/fuzz.json");
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const char* files[] = {"screens/fuzz.json", "prefabs/a.json", "prefabs/b.json"};
    for (const char* file : files) {
        std::size_t cut = input.find("\n--\n");
        source.files[file] = std::string(input.substr(0, cut));
        if (cut == std::string_view::npos) break;
        input.remove_prefix(cut + 4);
    }

    eng::NullLog log;
    eng::NullTrace trace;
    eng::NullUrlOpener urls;
    eng::NullDisplay display;
    eng::NullAudio audio;
    eng::Services services;
    services.log = &log;
    services.trace = &trace;
    services.urls = &urls;
    services.display = &display;
    services.audio = &audio;
    eng::World world(services);
    eng::LoadResult result = eng::loadContent(source, world, registry());
    if (result.ok)
        for (eng::Object* t : result.templates)
            world.instantiate(*t);
    return 0;
}
