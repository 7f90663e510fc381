/*
 * Lists a label's fields by name, and overwrites its shown words with those looked up for its
 * message key.
 */
#include "engine/ui/text.hpp"

#include "engine/text/messages.hpp"

namespace eng {

void Text::describe(Fields<Text>& f) {
    f.field("text", &Text::text_);
    f.message("message", &Text::message_);
    f.field("fontSize", &Text::fontSize).range(0, 2000);
    f.field("color", &Text::color);
    f.enumeration("alignment", &Text::alignment, textAlignNames());
    f.field("bold", &Text::bold);
    f.field("raycastTarget", &Text::raycastTarget);
}

void Text::setMessage(std::string key) {
    message_ = std::move(key);
    // Reads the key just stored, so it must come second; an empty key leaves the old words
    // showing.
    translate();
}

void Text::translate() {
    if (!message_.empty()) text_ = std::string(message(world(), message_));
}

} // namespace eng
