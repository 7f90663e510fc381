#include "engine/ui/text.hpp"

namespace eng {

void Text::describe(Fields<Text>& f) {
    f.field("text", &Text::text_);
    f.field("fontSize", &Text::fontSize).range(0, 2000);
    f.field("color", &Text::color);
    f.enumeration("alignment", &Text::alignment, textAlignNames());
    f.field("bold", &Text::bold);
    f.field("raycastTarget", &Text::raycastTarget);
}

} // namespace eng
