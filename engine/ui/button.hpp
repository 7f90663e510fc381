// Button: runs its authored calls when tapped (pressed and released over it). While held it is
// drawn at pressScale about its centre; a button that is not interactable does not react.
#pragma once

#include "engine/core/component.hpp"

#include <vector>

namespace eng {

class Button : public ComponentOf<Button> {
  public:
    static constexpr const char* kTypeName = "Button";
    static void describe(Fields<Button>& f);

    bool interactable = true;
    std::vector<Call> onClick;
    float pressScale = 0.92f;

    void setInteractable(bool value) { interactable = value; }
    // Runs the authored calls in order; each failure is an error line of its own.
    void click();
};

// The first enabled Button on the object or its ancestors, or null.
Button* buttonOf(Object& object);

} // namespace eng
