// ParentsCorner: the grown-ups' screen, reached from the main menu's small gear button through
// the parental gate. Big plain switches for the music, the sound effects and the guiding voice
// (saved at once, in the same preferences store as the unlock flags, and applied at once), a
// reset of the progress with a confirmation, the privacy policy and the two store links, and the ad
// test screen. All its buttons call OnButton, which tells them apart by the selected control name.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

#include <string>

namespace game {

class ParentsCorner : public eng::ComponentOf<ParentsCorner> {
  public:
    static constexpr const char* kTypeName = "ParentsCorner";
    static void describe(eng::Fields<ParentsCorner>& f);
    static const eng::MethodTable& methodTable();

    eng::CompRef<eng::Text> musicState;
    eng::CompRef<eng::Text> soundsState;
    eng::CompRef<eng::Text> voiceState; // optional: a corner without the voice switch
    eng::ObjectId confirmPanel;         // "really reset?" with yes and no
    eng::ObjectId adsTest;              // the ad test screen's template
    // The preference keys a reset clears (the unlock flags), separated by commas.
    std::string progressKeys;

    void start() override { showState(); }
    void OnButton();

  private:
    void showState();
    void resetProgress();
};

} // namespace game
