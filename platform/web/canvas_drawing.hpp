// Hands a display list to the page's canvas: the damaged rectangles, then one call per command
// that touches them; the scenery under what moves goes to the page's layer as `plan` says, and
// the frame then restores the damage from that layer and draws the commands above it.
#pragma once

#include "engine/render/display_list.hpp"
#include "engine/render/frame_damage.hpp"
#include "engine/render/still_front.hpp"

namespace web {

void drawOnPage(const eng::DisplayList& list, eng::Vec2 contentSize,
                const std::vector<eng::Rect>& damaged, const eng::FrameDamage& damage,
                const eng::LayerPlan& plan);

} // namespace web
