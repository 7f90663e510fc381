// TouchRipple: the answer to a touch that nothing else answers (a wall, a floor, a label, the
// dimmed edge of an ad or of the grown-ups' gate, a tap on a thing that is dragged): a soft ring
// spreads from the finger and fades, with a soft pat. Lives in the boot scene on a canvas of its
// own above every screen; its rings are its children (authored, reused in turn) and never take the
// pointer. With reduced motion a ring only fades where it is.
#pragma once

#include "engine/core/component.hpp"
#include "game/shell/sound_manager.hpp"

#include <cstdint>
#include <vector>

namespace game {

class TouchRipple : public eng::ComponentOf<TouchRipple> {
  public:
    static constexpr const char* kTypeName = "TouchRipple";
    static constexpr double kSeconds = 0.45;
    static void describe(eng::Fields<TouchRipple>& f);

    SoundManager::Answer sound = SoundManager::Answer::Pat;
    float startSize = 40; // canvas pixels
    float endSize = 170;  // canvas pixels
    float startAlpha = 0.55f;

    void update() override;

  private:
    void spread(eng::Object& ring, double t);

    std::uint64_t seen_ = 0;        // the last press looked at
    std::size_t next_ = 0;          // the ring the next touch takes
    std::vector<double> startedAt_; // per ring, in the world's time; -1 at rest
};

} // namespace game
