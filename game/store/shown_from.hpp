// ShownFrom: parts of a level that only matter from one of its steps on (the checkout's drawn
// scenery and its cashier, under the shopping floor while the child shops) are authored
// inactive and shown once the level reaches that step, so that nothing draws or moves them
// before. The level is the HandbagStore of `level`.
#pragma once

#include "engine/core/component.hpp"
#include "game/store/level_phase.hpp"

#include <cstdint>
#include <vector>

namespace game {

class ShownFrom : public eng::ComponentOf<ShownFrom> {
  public:
    static constexpr const char* kTypeName = "ShownFrom";
    static void describe(eng::Fields<ShownFrom>& f);

    // The level's steps as content names them (an authored enumeration is 32 bits wide).
    enum class Step : std::int32_t {
        Shopping,
        ListDone,
        Scanning,
        Choosing,
        Paying,
        Bagging,
        Done
    };
    eng::ObjectId level;
    Step from = Step::Scanning;
    std::vector<eng::ObjectId> objects;

    void start() override;

  private:
    void show();
};

} // namespace game
