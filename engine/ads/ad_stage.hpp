// Where the simulated ad clients show their ads in the world: one full-screen overlay at a time
// and banner strips along the top or bottom edge. Main thread only.
#pragma once

#include "engine/ads/ad_overlay.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {
class World;
}

namespace eng::ads {

enum class AdPosition { Top, Bottom };

// How a shown ad answers a child's taps. The defaults are the plain behaviour of the ad
// libraries (taps at once, a tap on the ad opens the advertiser); a game hands its own.
struct AdTapPolicy {
    double tapGuardSeconds = 0; // after opening, the ad takes no input for this long
    bool clickOut = true;       // a tap on the ad's body opens the advertiser
};

class AdStage {
  public:
    static constexpr std::int32_t kBannerSortingOrder = AdOverlay::kSortingOrder - 1;

    explicit AdStage(World& world) : world_(world) {}

    World& world() const { return world_; }
    const AdTapPolicy& tapPolicy() const { return policy_; }
    void setTapPolicy(const AdTapPolicy& policy) { policy_ = policy; }
    // What a tap on a shown ad's close control does besides closing it (the game's click).
    void setCloseAnswer(std::function<void()> answer) { closeAnswer_ = std::move(answer); }
    // The last ad events, oldest first (at most kRecentEvents), and how many there were in all.
    static constexpr std::size_t kRecentEvents = 12;
    const std::deque<std::string>& recentEvents() const { return recent_; }
    std::uint64_t eventCount() const { return eventCount_; }
    // An `ad …` trace line, also kept among the recent events. Main thread.
    void trace(std::string_view detail);

    // Whether a full-screen ad is up.
    bool showing() const;
    // Puts an ad over everything; null while another one is up (a second ad is not shown).
    AdOverlay* present(const AdLook& look, std::function<void()> onClick,
                       std::function<void(const AdOverlay&)> onClose);

    // The smart banner's height in canvas pixels for this screen height, as ad libraries pick
    // it: 32 on short screens, 50 up to 720, 90 above.
    float smartBannerHeight() const;
    // Draws a banner strip of `size` canvas pixels (width 0: the whole width), centred at the
    // top or the bottom edge. It stays while `owner` lives.
    ObjectId showBanner(std::weak_ptr<const void> owner, AdPosition position, Vec2 size,
                        std::string_view caption);
    // Drops the strips whose banner is gone.
    void tick();

  private:
    struct Strip {
        std::weak_ptr<const void> owner;
        ObjectId object;
    };
    World& world_;
    AdTapPolicy policy_;
    std::function<void()> closeAnswer_;
    std::deque<std::string> recent_;
    std::uint64_t eventCount_ = 0;
    ObjectId overlay_;
    std::vector<Strip> strips_;
};

} // namespace eng::ads
