// RestingScreen: what a child sees instead of the store selection once the day's play time is
// up (PlayClock). A calm night: a sleeping character that breathes slowly, the music fading
// out, no ad. Every touch gets a soft answer (a hush and the sleeper stirring); nothing on it
// leads anywhere a child can reach. The small grown-up button in the corner (and the back key)
// asks the parental gate; once answered, a panel with words offers one more visit and the
// limit's choices. The screen goes by itself once time is no longer up (a new limit, a new
// day, a reset), and the music comes back.
//
// The screen is the authored template "RestingScreen" (its root carries this component and a
// Canvas above the game's screens and below the parents' corner and the gate).
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

#include <string>

namespace game {

class RestingScreen : public eng::ComponentOf<RestingScreen> {
  public:
    static constexpr const char* kTypeName = "RestingScreen";
    static void describe(eng::Fields<RestingScreen>& f);
    static const eng::MethodTable& methodTable();

    eng::ObjectId sleeper;              // an Animator with the states "sleep" and "stir"
    eng::ObjectId grownUpPanel;         // hidden until a grown-up has answered the gate
    eng::CompRef<eng::Text> playedText; // on the panel: today's minutes and the limit
    std::string hush;                   // the clip a touch plays
    float musicFadeSeconds = 4;         // the music goes quiet over this long
    float stirSeconds = 1.2f;           // how long the sleeper stirs after a touch

    // Shows a copy of `source` (traced `notice timeUp`) unless one is up.
    static void show(eng::World& world, eng::ObjectId source);
    static bool shown(eng::World& world);

    void OnTouch();      // anywhere on the night
    void AskGrownUp();   // the grown-up button, and the back key
    void OneMoreVisit(); // on the grown-up panel
    void HidePanel();    // the panel's close control

    void start() override;
    void update() override;

  private:
    void leave();
    void showPlayed();

    float musicFrom_ = -1; // the music's volume when the screen came up
    double shownAt_ = 0;
    double stirUntil_ = -1;
    bool leaving_ = false;
};

} // namespace game
