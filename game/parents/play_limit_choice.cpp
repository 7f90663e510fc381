/*
 * Ties a row of buttons to the stored play-time limit. A press runs a bound method that stores its
 * minutes, and the colours are then drawn from the stored value, with no copy of the choice held
 * here.
 */
#include "game/parents/play_limit_choice.hpp"

#include "engine/core/world.hpp"
#include "game/parents/play_clock.hpp"
#include "game/parents/pref_values.hpp"
#include "game/shell/sound_manager.hpp"

namespace game {

void PlayLimitChoice::describe(eng::Fields<PlayLimitChoice>& f) {
    f.field("choices", &PlayLimitChoice::choices)
        .required()
        .field("chosenColor", &PlayLimitChoice::chosenColor)
        .field("otherColor", &PlayLimitChoice::otherColor);
}

const eng::MethodTable& PlayLimitChoice::methodTable() {
    // Built once and shared. Each entry captures its own minutes, so 0 becomes "SetOff" and 10
    // becomes "Set10".
    static const eng::MethodTable table = [] {
        eng::MethodTable t;
        for (int minutes : PlayClock::kLimitChoices)
            t.addFn(
                minutes == 0 ? "SetOff" : "Set" + std::to_string(minutes),
                [minutes](eng::Component& c) { static_cast<PlayLimitChoice&>(c).choose(minutes); });
        return t;
    }();
    return table;
}

void PlayLimitChoice::choose(int minutes) {
    eng::World& w = world();
    SoundManager::instance(w).PlayClickSound();
    // The clock is preferred because it first saves the time played under the old setting; without
    // one the preference is written directly.
    if (PlayClock* clock = PlayClock::find(w))
        clock->setLimitMinutes(minutes);
    else
        setIfChanged(*w.services().prefs, PlayClock::kLimitKey, minutes);
    // Recolours the row at once instead of on the next frame.
    update();
}

void PlayLimitChoice::update() {
    const int limit = PlayClock::limitMinutes(*world().services().prefs);
    // Plates and limits are paired by position, so the authored order matters; a shorter list or a
    // missing plate is tolerated.
    for (std::size_t i = 0; i < choices.size() && i < PlayClock::kLimitChoices.size(); ++i)
        if (eng::Object* o = world().get(choices[i]))
            if (auto* image = o->get<eng::Image>())
                image->color = PlayClock::kLimitChoices[i] == limit ? chosenColor : otherColor;
}

} // namespace game
