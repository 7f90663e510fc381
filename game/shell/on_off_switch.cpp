/*
 * Draws a switch's on or off look from a single flag. One call stores the flag and sets knob,
 * word, track and icon from it, so the parts cannot disagree.
 */
#include "game/shell/on_off_switch.hpp"

#include "engine/core/world.hpp"

namespace game {

void OnOffSwitch::describe(eng::Fields<OnOffSwitch>& f) {
    f.field("state", &OnOffSwitch::state)
        .required()
        .field("knob", &OnOffSwitch::knob)
        .required()
        .field("track", &OnOffSwitch::track)
        .required()
        .field("icon", &OnOffSwitch::icon)
        .field("iconOn", &OnOffSwitch::iconOn)
        .field("iconOff", &OnOffSwitch::iconOff)
        .field("trackOn", &OnOffSwitch::trackOn)
        .field("trackOff", &OnOffSwitch::trackOff)
        .field("knobTravel", &OnOffSwitch::knobTravel)
        .message("wordOn", &OnOffSwitch::wordOn)
        .message("wordOff", &OnOffSwitch::wordOff);
}

void OnOffSwitch::show(bool on) {
    on_ = on;
    // With the default travel of 66 the knob goes to x = 33 when on and -33 when off; the word
    // takes the other side at 0.8 of that, -26.4 or 26.4.
    const float side = (on ? 0.5f : -0.5f) * knobTravel;
    eng::Object& k = need(knob, "knob");
    k.setAnchoredPosition({side, k.anchoredPosition().y});
    eng::Text& word = need(state, "state");
    word.setMessage(on ? wordOn : wordOff);
    eng::Object& wordObject = word.object();
    wordObject.setAnchoredPosition({-side * 0.8f, wordObject.anchoredPosition().y});
    need(track, "track").color = on ? trackOn : trackOff;
    if (eng::Object* o = world().get(icon.object))
        if (auto* i = o->get<eng::Image>()) i->picture = on ? iconOn : iconOff;
}

} // namespace game
