// ParentsCorner: the grown-ups' screen, reached from the main menu's small gear button through
// the parental gate. Big switches for the music, the sound effects, the guiding voice and gentle
// motion (game/shell/gentle_motion.hpp) that show on or off at a glance (saved at once, in the
// same preferences store as the unlock flags, and applied at once), the language (the next one
// at each tap, saved and shown at once), a reset of the progress with a confirmation (the back
// key on the question returns to the corner) and a note once it is done, the privacy policy and
// the two store links, and, in a developer's build only, the ad test screen.
// Each of its buttons calls its own method.
#pragma once

#include "engine/core/component.hpp"
#include "game/shell/on_off_switch.hpp"

#include <string>

namespace game {

class ParentsCorner : public eng::ComponentOf<ParentsCorner> {
  public:
    static constexpr const char* kTypeName = "ParentsCorner";
    static void describe(eng::Fields<ParentsCorner>& f);
    static const eng::MethodTable& methodTable();

    eng::CompRef<OnOffSwitch> musicSwitch;
    eng::CompRef<OnOffSwitch> soundsSwitch;
    eng::CompRef<OnOffSwitch> motionSwitch; // optional: content without it has no such switch
    eng::CompRef<OnOffSwitch> voiceSwitch;  // optional: a corner without the voice switch
    eng::ObjectId confirmPanel;             // "really reset?" with yes and no
    eng::ObjectId resetDone;                // "progress reset", shown for a while after a reset
    float resetDoneSeconds = 4;
    eng::ObjectId adsTestButton; // shown in a developer's build only
    eng::ObjectId adsTest;       // the ad test screen's template

    void start() override;
    void update() override;
    // One method a control: the two switches, the reset and its question, the three links, the
    // ad test screen, and the way out.
    void music();
    void sounds();
    void language(); // the next language, saved
    void motion();
    void voice();
    void reset();
    void resetYes();
    void privacy();
    void rate();
    void more();
    void adsTestScreen();
    void keep();  // the reset question's "keep"
    void close(); // the corner's close control

  private:
    void click();
    void showState();
    void resetProgress();

    double resetDoneUntil_ = -1;
};

} // namespace game
