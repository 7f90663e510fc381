/*
 * Binds the four flags of the settings struct to their JSON keys and seed values in a constant
 * table, and hands out one shared settings object, built on the first call, that works from it.
 */
#include "game/shell/play_settings.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<SettingRow<PlaySettings>, 4> kPlayRows = {
    flagSetting("coinsOneByOne", &PlaySettings::coinsOneByOne, "false"),
    flagSetting("backLeavesAtOnce", &PlaySettings::backLeavesAtOnce, "true"),
    flagSetting("itemsApart", &PlaySettings::itemsApart, "false"),
    flagSetting("scanToDeskAtOnce", &PlaySettings::scanToDeskAtOnce, "false"),
};

} // namespace

const SettingsObject<PlaySettings>& playSettingsObject() {
    static const SettingsObject<PlaySettings> object{"play", kPlayRows, KeyListing::Names};
    return object;
}

} // namespace game
