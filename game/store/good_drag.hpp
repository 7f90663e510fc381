// GoodDrag: a good on the shelf that the finger drags. Its picture follows the finger (over
// everything on the floor); let go over the cart, or over the good itself (a wobbly tap), it is
// picked exactly as a tap picks it; let go anywhere else, it glides home with a soft "not there".
// A good whose button no longer reacts (the list is done) does not move.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <cstdint>

namespace game {

class GoodDrag : public eng::ComponentOf<GoodDrag> {
  public:
    static constexpr const char* kTypeName = "GoodDrag";
    static constexpr float kGlideSeconds = 0.25f;
    static void describe(eng::Fields<GoodDrag>& f);

    std::int32_t good = 0; // which good (N of purseButtonN)
    eng::ObjectId picture; // the good's picture, a child of the button
    eng::ObjectId cart;    // where a drop picks the good
    eng::ObjectId above;   // the picture's parent while it is dragged, drawn above the floor

    bool dragged() const { return dragged_; }

    bool handlesDrag() const override { return true; }
    void onBeginDrag() override;
    void onDrag() override;
    void onEndDrag() override;
    void update() override;

  private:
    bool over(const eng::Object& target) const; // the pointer is on it
    void follow();
    void comeHome();

    bool dragged_ = false;
    bool gliding_ = false;
    float glideTime_ = 0;
    eng::Vec3 glideFrom_{};
    eng::Vec2 home_{}; // the picture's anchored position on its button
};

} // namespace game
