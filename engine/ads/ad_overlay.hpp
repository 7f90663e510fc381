// A shown ad: a full-screen overlay above every screen (a canvas with a very high sorting
// order) that dims the screen, shows a big "Ad" card and a close control. Its dimming covers
// the whole screen and takes the pointer, so nothing under it can be tapped while it is up.
// The close control is big (a sixth of the screen's height), in the top right corner every
// time, there from the first frame; during the guard it is faint and a ring of dots round it
// fills, then it turns solid with a small pop, plainly live. How the ad answers taps is the stage's
// AdTapPolicy: for its guard time after opening the ad takes no input at all (a double tap that
// opened it does not land on it), and only with click-out a tap on the card opens the advertiser's
// page through the world's link opener, then counts as the ad being clicked.
#pragma once

#include "engine/core/component.hpp"

#include <functional>
#include <string>

namespace eng {
class World;
}

namespace eng::ads {

// What the card says.
struct AdLook {
    std::string label;       // "admob interstitial": how traces and tests name the ad
    std::string caption;     // "AdMob interstitial": the line under "Ad"
    double videoSeconds = 0; // a video: seconds before it has played to its end
    bool testAd = false;     // marked "Test ad"
    std::string clickUrl = "https://advertiser.example/"; // where a click on the card goes
};

struct AdTapPolicy;

class AdOverlay : public ComponentOf<AdOverlay> {
  public:
    static constexpr const char* kTypeName = "AdOverlay";
    static const MethodTable& methodTable();

    static constexpr std::int32_t kSortingOrder = 30000;

    // Builds the overlay in `world`; `onClose` runs when its close control is used.
    static AdOverlay& open(World& world, const AdLook& look, const AdTapPolicy& policy,
                           std::function<void()> onClick,
                           std::function<void(const AdOverlay&)> onClose);

    std::string label;
    double shownAt = 0;
    double videoSeconds = 0;
    double guardSeconds = 0;
    std::string clickUrl;

    // Whether the guard time is over and the ad takes input.
    bool takesInput() const;
    // How much of the guard time has passed, from 0 to 1 (1 with no guard).
    double guardShown() const;
    void close();
    // The close control's call: the stage's answer to the tap (the game's click), then close().
    void closeTapped();
    void setCloseAnswer(std::function<void()> answer) { closeAnswer_ = std::move(answer); }
    void click();
    bool closed() const { return closed_; }
    // A video counts as watched once it has been up for its length.
    bool watchedToEnd() const;
    void update() override;

  private:
    // The close control's look: the ring of the guard time filling, then solid with a pop.
    void showGuard();

    std::function<void()> onClick_;
    std::function<void(const AdOverlay&)> onClose_;
    std::function<void()> closeAnswer_;
    ObjectId countdown_;
    bool closed_ = false;
    bool guarded_ = false; // its buttons are off until the guard time is over
};

} // namespace eng::ads
