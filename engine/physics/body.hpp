// Body: marks an object as one that makes contacts. Two shapes that overlap report a contact
// only when at least one of their objects has a Body. `kinematic` is kept for content that
// declares it; bodies are moved by the game, never by forces, so it changes nothing here.
#pragma once

#include "engine/core/component.hpp"

namespace eng {

class Body : public ComponentOf<Body> {
  public:
    static constexpr const char* kTypeName = "Body";
    static void describe(Fields<Body>& f) { f.field("kinematic", &Body::kinematic); }

    bool kinematic = false;
};

} // namespace eng
