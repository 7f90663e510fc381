// Hands a display list to the page's canvas: the damaged rectangles, then one call per command
// that touches them.
#pragma once

#include "engine/render/display_list.hpp"
#include "engine/render/frame_damage.hpp"

namespace web {

void drawOnPage(const eng::DisplayList& list, eng::Vec2 contentSize,
                const std::vector<eng::Rect>& damaged, const eng::FrameDamage& damage);

} // namespace web
