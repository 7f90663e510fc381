// Text: a label drawn in its object's rectangle in the game's rounded font.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/draw_style.hpp"

#include <string>
#include <utility>

namespace eng {

class Text : public ComponentOf<Text> {
  public:
    static constexpr const char* kTypeName = "Text";
    static constexpr bool kDrawn = true; // read by the display list
    static void describe(Fields<Text>& f);

    float fontSize = 36; // in the object's own pixels
    Color color{45, 42, 50, 255};
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    bool raycastTarget = false;

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }

  private:
    std::string text_;
};

} // namespace eng
