#include "platform/web/canvas_drawing.hpp"

#include "platform/web/page_bridge.hpp"

#include <string>

namespace web {

namespace {

std::uint32_t rgba(eng::Color c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) |
           std::uint32_t{c.a};
}

} // namespace

void drawOnPage(const eng::DisplayList& list, eng::Vec2 contentSize,
                const std::vector<eng::Rect>& damaged, const eng::FrameDamage& damage) {
    static std::string label; // the page wants text ending in a zero; kept to reuse its storage
    for (const eng::Rect& r : damaged)
        pageDamage(r.x, r.y, r.w, r.h);
    pageBeginFrame(contentSize.x, contentSize.y);
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        if (!damage.touchesDamage(i)) continue;
        const eng::DrawCommand& c = list.commands[i];
        const int mirrored = c.mirrored ? 1 : 0;
        switch (c.kind) {
        case eng::DrawCommand::Kind::Rect:
            pageRect(c.centre.x, c.centre.y, c.size.x, c.size.y, c.rotation, mirrored,
                     rgba(c.color), static_cast<int>(c.shape), c.cornerRadius);
            break;
        case eng::DrawCommand::Kind::Picture:
            pagePicture(c.centre.x, c.centre.y, c.size.x, c.size.y, c.rotation, mirrored,
                        rgba(c.color), c.atlas.x, c.atlas.y, c.atlas.w, c.atlas.h);
            break;
        case eng::DrawCommand::Kind::Text:
            label.assign(c.text);
            pageText(c.centre.x, c.centre.y, c.size.x, c.size.y, c.rotation, mirrored,
                     rgba(c.color), label.c_str(), c.fontSize, c.bold ? 1 : 0,
                     static_cast<int>(c.alignment));
            break;
        }
    }
    pageEndFrame();
}

} // namespace web
