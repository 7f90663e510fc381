// Which leading commands of the display list a host that keeps its last picture (the web page)
// paints once on a layer of their own: the scenery under whatever moves. A frame then restores
// its damaged rectangles with one copy of that layer and draws only the commands above it,
// instead of every picture of the scenery under the damage. The layer is painted after a run
// of calm frames in which nothing under it changed; a change under it is painted onto it
// within the damage, and a run of such changes (the whole aisle walking) gives it up until the
// scene is calm again.
#pragma once

#include "engine/render/frame_damage.hpp"

#include <cstddef>

namespace eng {

struct LayerPlan {
    enum class Layer {
        Keep,  // the layer holds its commands as they are (or there is none)
        Patch, // repaint the layer's commands that touch the damage, within it
        Paint, // paint the layer anew with all its commands
    };
    std::size_t layered = 0; // commands [0, layered) are on the layer; 0: no layer this frame
    Layer layer = Layer::Keep;
};

class StillFront {
  public:
    // After `damage` compared a list of `commands` commands with the one before.
    LayerPlan plan(const FrameDamage& damage, std::size_t commands);

    static constexpr std::size_t kCalmFrames = 10;  // damaged frames before a layer is painted
    static constexpr std::size_t kMostPatches = 3;  // frames in a row changing under the layer
    static constexpr std::size_t kLeastLayered = 2; // a layer of fewer commands saves nothing

  private:
    std::size_t layered_ = 0;
    std::size_t calm_ = 0;      // damaged frames in a row that left at least kLeastLayered
    std::size_t calmFront_ = 0; // the fewest unchanged leading commands among them
    std::size_t patches_ = 0;   // frames in a row that changed a command under the layer
    std::size_t lastCommands_ = 0;
};

} // namespace eng
