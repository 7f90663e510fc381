#include "game/shell/play_settings.hpp"

#include "engine/core/world.hpp"
#include "engine/core/world_state.hpp"
#include "game/shell/settings_table.hpp"

#include <array>

namespace game {

namespace {

struct PlayState {
    explicit PlayState(eng::World&) {}
    PlaySettings settings;
};

PlaySettings& playState(eng::World& world) {
    return eng::worldStateRef<PlayState>(world).settings;
}

template <bool PlaySettings::*Flag> SettingKey<PlaySettings> playFlag(const char* name) {
    return {name, [](const nlohmann::json& v, PlaySettings& out, eng::Problems& p,
                     const std::string& at) { readSettingFlag(v, out.*Flag, p, at); }};
}

const std::array<SettingKey<PlaySettings>, 4> kPlayKeys = {
    playFlag<&PlaySettings::coinsOneByOne>("coinsOneByOne"),
    playFlag<&PlaySettings::backLeavesAtOnce>("backLeavesAtOnce"),
    playFlag<&PlaySettings::itemsApart>("itemsApart"),
    playFlag<&PlaySettings::scanToDeskAtOnce>("scanToDeskAtOnce"),
};

const SettingsTable<PlaySettings>& playTable() {
    static const SettingsTable<PlaySettings> t{kPlayKeys};
    return t;
}

} // namespace

const PlaySettings& playSettings(eng::World& world) {
    return playState(world);
}

void readPlaySettings(const nlohmann::json* value, PlaySettings& out, eng::Problems& problems) {
    playTable().read(value, out, problems);
}

std::string setPlaySetting(eng::World& world, std::string_view key, std::string_view valueJson) {
    return playTable().set(playState(world), key, valueJson);
}

std::string playValueProblem(std::string_view key, std::string_view valueJson) {
    PlaySettings scratch;
    return playTable().set(scratch, key, valueJson);
}

void registerPlaySettings(eng::ComponentRegistry& registry) {
    registry.addManifestSection(
        "play", [](const nlohmann::json* value, eng::World& world, eng::Problems& problems) {
            PlaySettings settings;
            readPlaySettings(value, settings, problems);
            playState(world) = settings;
        });
}

} // namespace game
