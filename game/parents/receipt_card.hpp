// ReceiptCard: draws one picture receipt on its card: the store's sign, the goods' pictures
// (each with its badge, as on the shelf) and the total in the game's money ("$540.00"). The
// pictures come from authored references: the ten store signs and the 92 goods of the catalogue.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/parents/receipt_book.hpp"

namespace game {

class ReceiptCard : public eng::ComponentOf<ReceiptCard> {
  public:
    static constexpr const char* kTypeName = "ReceiptCard";
    static void describe(eng::Fields<ReceiptCard>& f);

    eng::CompRef<eng::Image> sign;        // the store's sign on the card
    eng::CompList<eng::Image> slots;      // the goods' places; a child "Badge" of each takes
                                          // the good's badge
    eng::Vec2 slotSpacing{120, 110};      // the goods stand in rows of three, centred
    eng::CompRef<eng::Text> total;        // the total paid
    eng::CompList<eng::Image> storeSigns; // entry k - 1: the sign of store k
    eng::CompList<eng::Image> goods;      // entry N - 1: good N, with its "Badge" child

    // Shows `receipt`; goods beyond the slots are left out.
    void show(const Receipt& receipt);

  private:
    eng::Vec2 slotPosition(std::size_t i, std::size_t count) const;
};

} // namespace game
