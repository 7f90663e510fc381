// Hands a display list to the page's canvas, one call per command.
#pragma once

#include "engine/render/display_list.hpp"

namespace web {

void drawOnPage(const eng::DisplayList& list, eng::Vec2 contentSize);

} // namespace web
