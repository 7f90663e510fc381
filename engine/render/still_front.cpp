#include "engine/render/still_front.hpp"

#include <algorithm>

namespace eng {

LayerPlan StillFront::plan(const FrameDamage& damage, std::size_t commands) {
    const std::size_t last = lastCommands_;
    lastCommands_ = commands;
    if (damage.wholeScreen() || layered_ > commands) {
        layered_ = calm_ = patches_ = 0;
        return {};
    }
    const std::size_t front = damage.unchangedFront();
    if (front == commands && last == commands) return {layered_, LayerPlan::Layer::Keep};
    if (layered_ > 0) {
        if (front >= layered_) {
            patches_ = 0;
            return {layered_, LayerPlan::Layer::Keep};
        }
        // A change under the layer damaged both places of everything that changed; with the
        // list's length unchanged, repainting the layer there keeps it the list's front.
        if (commands == last && ++patches_ < kMostPatches)
            return {layered_, LayerPlan::Layer::Patch};
        layered_ = calm_ = patches_ = 0;
        return {};
    }
    if (front < kLeastLayered) {
        calm_ = 0;
        return {};
    }
    calmFront_ = calm_ == 0 ? front : std::min(calmFront_, front);
    if (++calm_ < kCalmFrames) return {};
    layered_ = calmFront_;
    calm_ = patches_ = 0;
    return {layered_, LayerPlan::Layer::Paint};
}

} // namespace eng
