// PictureList: the shopping list for a child who cannot read, beside the counter: one empty slot
// for each good on the list; each good that lands in the cart flies from the cart into the next
// slot, picture, tint and badge, and the slot gets its tick. The counter keeps counting on its
// own; this only watches the cart, so picks beyond the list leave the slots as they are.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <vector>

namespace game {

class PictureList : public eng::ComponentOf<PictureList> {
  public:
    static constexpr const char* kTypeName = "PictureList";
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kSpacing = 66; // canvas pixels from slot to slot
    static void describe(eng::Fields<PictureList>& f);

    eng::ObjectId level;              // the level, carrying HandbagStore
    eng::ObjectId cart;               // the holder of the cart's items
    std::vector<eng::ObjectId> slots; // each with a Picture, a Badge (with a Mark) and a Tick

    // Slots shown (the list's length) and filled so far.
    int length() const { return length_; }
    int filled() const { return filled_; }

    void update() override;

  private:
    struct Flight {
        eng::ObjectId slot;
        eng::Vec3 from;
        float startScale = 1;
        float time = 0;
    };
    void showSlots(int count);
    void fill(const eng::Object& item);
    void fly(Flight& f, float dt);

    int length_ = 0;
    int filled_ = 0;
    std::vector<eng::ObjectId> seen_; // cart items already given a slot, or too many
    std::vector<Flight> flights_;
};

} // namespace game
