// NextStoreHighlight: a glow that sits behind the newest open store on the selection, so the
// store to play next stands out. It follows the last store (in store order) whose button works.
// Coming back from a finished store that opened a new one, that store lights up first (it
// bounces, with a cheer); an interstitial, when one is due, comes only once that is over.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"

namespace game {

class NextStoreHighlight : public eng::ComponentOf<NextStoreHighlight> {
  public:
    static constexpr const char* kTypeName = "NextStoreHighlight";
    static void describe(eng::Fields<NextStoreHighlight>& f);

    eng::CompList<eng::Button> stores; // all store buttons, in store order
    float lightUpSeconds = 1.6f;       // from the selection's first frame to a due interstitial
    float bounceSeconds = 0.8f;
    float bounceScale = 1.25f;

    void start() override;
    void update() override;

  private:
    eng::Object* newest() const;

    double momentStart_ = -1; // the light-up running since then; -1: none
    bool bounce_ = false;
    bool adDue_ = false;
    eng::ObjectId bounced_;
};

} // namespace game
