/*
 * Keeps the list of settings objects that both the lookup by name and the registration walk, so an
 * object added there is reached by both.
 */
#include "game/shell/settings_objects.hpp"

#include "game/parents/family_records.hpp"
#include "game/shell/child_safety.hpp"
#include "game/shell/play_settings.hpp"

#include <array>

namespace game {

std::span<const SettingsSection* const> settingsObjects() {
    // Static because the returned span only points into the array; a local one would leave it
    // dangling.
    static const std::array<const SettingsSection*, 3> objects = {
        &childSafetyObject(), &familyRecordsObject(), &playSettingsObject()};
    return objects;
}

const SettingsSection* findSettingsObject(std::string_view name) {
    for (const SettingsSection* s : settingsObjects())
        if (name == s->name()) return s;
    return nullptr;
}

void registerSettingsObjects(eng::ComponentRegistry& registry) {
    for (const SettingsSection* s : settingsObjects())
        s->registerIn(registry);
}

} // namespace game
