// OnOffSwitch: how one of the parents' corner's switches looks, on or off, readable at a glance
// without the word: the knob slides to the right and its track turns green when on, to the
// left and grey when off; the icon changes (a note or a crossed-out speaker); the word says it
// too. The switch's button belongs to the corner; this only draws its state.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include <string>

namespace game {

class OnOffSwitch : public eng::ComponentOf<OnOffSwitch> {
  public:
    static constexpr const char* kTypeName = "OnOffSwitch";
    static void describe(eng::Fields<OnOffSwitch>& f);

    eng::CompRef<eng::Text> state; // "on" / "off", on the track beside the knob
    eng::ObjectId knob;
    eng::CompRef<eng::Image> track;
    eng::CompRef<eng::Image> icon;
    std::string iconOn, iconOff;
    std::string wordOn = "switch.on", wordOff = "switch.off"; // messages shown in `state`
    eng::Color trackOn{46, 158, 79, 255}, trackOff{154, 161, 173, 255};
    float knobTravel = 66; // content pixels between the knob's two places

    void show(bool on);
    bool shownOn() const { return on_; }

  private:
    bool on_ = false;
};

} // namespace game
