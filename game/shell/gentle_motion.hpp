// Gentle motion, the grown-ups' switch in the parents' corner: saved in the preferences at once
// ("gentleMotion": 1 is on, so a fresh store means the game's full motion) and applied to the
// world at once, beside what the system asks for (the web page's reduced-motion setting). The
// GentleMotion component on the boot scene applies the saved choice at start.
#pragma once

#include "engine/core/component.hpp"

namespace eng {
class World;
}

namespace game {

inline constexpr const char* kGentleMotionKey = "gentleMotion";

bool gentleMotionOn(eng::World& world);
void setGentleMotion(eng::World& world, bool on);

class GentleMotion : public eng::ComponentOf<GentleMotion> {
  public:
    static constexpr const char* kTypeName = "GentleMotion";
    void awake() override;
};

} // namespace game
