// Text: a label drawn in its object's rectangle in the game's rounded font. Its words are either
// written in place ("text", for numerals and marks) or named by a message key ("message"),
// shown in the language chosen now.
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
    // Shows `t` as it is from now on (no message).
    void setText(std::string t) {
        if (message_.empty() && t == text_) return; // a label set each frame to what it shows
        text_ = std::move(t);
        message_.clear();
    }
    const std::string& messageKey() const { return message_; }
    // Shows the message `key` from now on, in the language chosen now.
    void setMessage(std::string key);
    // Puts the chosen language's text of the message in (nothing when it names none).
    void translate();

    void onEnable() override { translate(); }

  private:
    std::string text_;
    std::string message_;
};

} // namespace eng
