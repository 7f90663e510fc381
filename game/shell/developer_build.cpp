/*
 * Keeps a developer flag for each world and fills it from the manifest's "developer" section. The
 * section's reader goes through setDeveloperBuild, so loading and direct callers write the same
 * state that developerBuild reads.
 */
#include "game/shell/developer_build.hpp"

#include "engine/content/json_text.hpp"
#include "engine/content/problems.hpp"
#include "engine/core/world_state.hpp"

namespace game {

namespace {

struct DeveloperBuild {
    explicit DeveloperBuild(eng::World&) {}
    bool on = false;
};

} // namespace

bool developerBuild(eng::World& world) {
    return eng::worldStateRef<DeveloperBuild>(world).on;
}

void setDeveloperBuild(eng::World& world, bool on) {
    eng::worldStateRef<DeveloperBuild>(world).on = on;
}

void registerDeveloperBuild(eng::ComponentRegistry& registry) {
    registry.addManifestSection(
        "developer", [](const nlohmann::json* value, eng::World& world, eng::Problems& problems) {
            // Stays false when the key is left out or is not a boolean. It is stored in either
            // case, so an earlier true does not outlive a load.
            bool on = false;
            if (value && !value->is_boolean())
                problems.add("expected true or false, got " + eng::shortJson(*value));
            else if (value)
                on = value->get<bool>();
            setDeveloperBuild(world, on);
        });
}

} // namespace game
