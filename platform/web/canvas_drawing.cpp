/*
 * Walks the display list once and sends the commands to the page in list order, which is bottom
 * first. The plan splits the list by index: commands below plan.layered belong to the layer, the
 * rest to the frame. With 10 commands and layered 7, 0 to 6 go to the layer and 7 to 9 are drawn
 * over it.
 */
#include "platform/web/canvas_drawing.hpp"

#include "platform/web/page_bridge.hpp"

#include <string>

namespace web {

namespace {

// Each channel is widened before the shift, so a red of 255 fits the top byte: 255, 128, 0, 255
// gives 0xFF8000FF.
std::uint32_t rgba(eng::Color c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) |
           std::uint32_t{c.a};
}

void drawCommand(const eng::DrawCommand& c) {
    static std::string label; // the page wants text ending in a zero; kept to reuse its storage
    const int mirrored = c.mirrored ? 1 : 0;
    switch (c.kind) {
    case eng::DrawCommand::Kind::Rect:
        pageRect(c.centre.x, c.centre.y, c.size.x, c.size.y, c.rotation, mirrored, rgba(c.color),
                 static_cast<int>(c.shape), c.cornerRadius);
        break;
    case eng::DrawCommand::Kind::Picture:
        pagePicture(c.centre.x, c.centre.y, c.size.x, c.size.y, c.rotation, mirrored, rgba(c.color),
                    c.atlas.x, c.atlas.y, c.atlas.w, c.atlas.h);
        break;
    case eng::DrawCommand::Kind::Text:
        label.assign(c.text);
        pageText(c.centre.x, c.centre.y, c.size.x, c.size.y, c.rotation, mirrored, rgba(c.color),
                 label.c_str(), c.fontSize, c.bold ? 1 : 0, static_cast<int>(c.alignment));
        break;
    }
}

} // namespace

void drawOnPage(const eng::DisplayList& list, eng::Vec2 contentSize,
                const std::vector<eng::Rect>& damaged, const eng::FrameDamage& damage,
                const eng::LayerPlan& plan) {
    using Layer = eng::LayerPlan::Layer;
    // Damage is sent before the layer begins, because a patch is confined to it as well.
    for (const eng::Rect& r : damaged)
        pageDamage(r.x, r.y, r.w, r.h);
    if (plan.layer != Layer::Keep) {
        const bool patch = plan.layer == Layer::Patch;
        pageBeginLayer(contentSize.x, contentSize.y, patch ? 1 : 0);
        // A patch skips commands clear of the damage, while a rebuild needs them all.
        for (std::size_t i = 0; i < plan.layered; ++i)
            if (!patch || damage.touchesDamage(i)) drawCommand(list.commands[i]);
        pageEndLayer();
    }
    // Under Keep no layer calls are made, yet layered still tells the page to restore from the
    // layer it already has.
    pageBeginFrame(contentSize.x, contentSize.y, plan.layered > 0 ? 1 : 0);
    for (std::size_t i = plan.layered; i < list.commands.size(); ++i)
        if (damage.touchesDamage(i)) drawCommand(list.commands[i]);
    pageEndFrame();
}

} // namespace web
