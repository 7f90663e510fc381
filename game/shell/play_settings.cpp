#include "game/shell/play_settings.hpp"

#include "engine/ads/world_state.hpp"
#include "engine/core/world.hpp"
#include "game/shell/settings_table.hpp"

#include <array>

namespace game {

namespace {

struct PlayState {
    explicit PlayState(eng::World&) {}
    PlaySettings settings;
};

PlaySettings& stored(eng::World& world) {
    return eng::ads::worldStateRef<PlayState>(world).settings;
}

template <bool PlaySettings::*Flag> SettingKey<PlaySettings> flag(const char* name) {
    return {name, [](const nlohmann::json& v, PlaySettings& out, eng::Problems& p,
                     const std::string& at) { readSettingFlag(v, out.*Flag, p, at); }};
}

const std::array<SettingKey<PlaySettings>, 4> kKeys = {
    flag<&PlaySettings::coinsOneByOne>("coinsOneByOne"),
    flag<&PlaySettings::backLeavesAtOnce>("backLeavesAtOnce"),
    flag<&PlaySettings::itemsApart>("itemsApart"),
    flag<&PlaySettings::scanToDeskAtOnce>("scanToDeskAtOnce"),
};

const SettingsTable<PlaySettings>& table() {
    static const SettingsTable<PlaySettings> t{kKeys};
    return t;
}

} // namespace

const PlaySettings& playSettings(eng::World& world) {
    return stored(world);
}

void readPlaySettings(const nlohmann::json* value, PlaySettings& out, eng::Problems& problems) {
    table().read(value, out, problems);
}

std::string setPlaySetting(eng::World& world, std::string_view key, std::string_view valueJson) {
    return table().set(stored(world), key, valueJson);
}

void registerPlaySettings(eng::ComponentRegistry& registry) {
    registry.addManifestSection(
        "play", [](const nlohmann::json* value, eng::World& world, eng::Problems& problems) {
            PlaySettings settings;
            readPlaySettings(value, settings, problems);
            stored(world) = settings;
        });
}

} // namespace game
