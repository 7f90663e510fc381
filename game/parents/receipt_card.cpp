/*
 * Fills an authored card by copying pictures and colours from other images in the world, found by
 * store and good number. show() sets the sign, then walks every slot of the card, and last writes
 * the total. It touches the unused slots too, so one card can show receipt after receipt without
 * keeping goods from the one before. slotPosition() gives the layout and depends only on the index
 * and the number of goods shown.
 */
#include "game/parents/receipt_card.hpp"

#include "engine/core/world.hpp"
#include "game/text/money_text.hpp"

#include <algorithm>

namespace game {

namespace {

eng::Image* cardImageOf(eng::World& w, eng::ObjectId id) {
    eng::Object* o = w.get(id);
    return o ? o->get<eng::Image>() : nullptr;
}

eng::Image* badgeImageOf(eng::Object& o) {
    eng::Object* badge = o.child("Badge");
    return badge ? badge->get<eng::Image>() : nullptr;
}

} // namespace

void ReceiptCard::describe(eng::Fields<ReceiptCard>& f) {
    f.field("sign", &ReceiptCard::sign)
        .required()
        .field("slots", &ReceiptCard::slots)
        .required()
        .field("slotSpacing", &ReceiptCard::slotSpacing)
        .field("total", &ReceiptCard::total)
        .required()
        .field("storeSigns", &ReceiptCard::storeSigns)
        .required()
        .field("goods", &ReceiptCard::goods)
        .required();
}

// Slot i of `count` goods, in rows of three centred on the goods' place: two goods stand side
// by side in the middle, seven make two full rows and one in the middle below.
eng::Vec2 ReceiptCard::slotPosition(std::size_t i, std::size_t count) const {
    constexpr std::size_t kPerRow = 3;
    const std::size_t rows = (count + kPerRow - 1) / kPerRow, row = i / kPerRow;
    // `i` must be below `count`, or this unsigned subtraction wraps. For the last of seven goods,
    // i = 6 gives row 2 of 3 and inRow = 1, so x = 0 and y = -1.
    const std::size_t inRow = std::min(kPerRow, count - row * kPerRow);
    const float x = static_cast<float>(i % kPerRow) - (static_cast<float>(inRow) - 1) / 2;
    const float y = (static_cast<float>(rows) - 1) / 2 - static_cast<float>(row);
    return {x * slotSpacing.x, y * slotSpacing.y};
}

void ReceiptCard::show(const Receipt& receipt) {
    eng::World& w = world();
    const std::size_t shown = std::min(receipt.goods.size(), slots.size());
    // A store number out of range, or one whose sign image is gone, leaves the card's sign as it
    // was.
    if (receipt.store >= 1 && static_cast<std::size_t>(receipt.store) <= storeSigns.size())
        if (eng::Image* from =
                cardImageOf(w, storeSigns[static_cast<std::size_t>(receipt.store - 1)])) {
            eng::Image& to = need(sign, "sign");
            to.picture = from->picture;
            to.color = {255, 255, 255, 255};
        }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        eng::Object& slot = need(slots[i], "slots[" + std::to_string(i) + "]");
        // Good 0 stands for "nothing here" and switches the slot off below.
        const int good = i < receipt.goods.size() ? receipt.goods[i] : 0;
        eng::Object* from = good >= 1 && static_cast<std::size_t>(good) <= goods.size()
                                ? w.get(goods[static_cast<std::size_t>(good - 1)])
                                : nullptr;
        slot.setActive(from != nullptr);
        if (!from) continue;
        // `shown` counts goods that have no object as well, so such a good leaves its place empty
        // and the others do not close up.
        slot.setAnchoredPosition(slotPosition(i, shown));
        eng::Image* fromImage = from->get<eng::Image>();
        eng::Image* toImage = slot.get<eng::Image>();
        if (fromImage && toImage) {
            toImage->picture = fromImage->picture;
            toImage->color = fromImage->color;
        }
        eng::Image* fromBadge = badgeImageOf(*from);
        if (eng::Image* toBadge = badgeImageOf(slot)) {
            // A good without a badge gets a fully transparent one, otherwise the badge of an
            // earlier receipt would stay on the slot.
            toBadge->picture = fromBadge ? fromBadge->picture : "";
            toBadge->color = fromBadge ? fromBadge->color : eng::Color{255, 255, 255, 0};
        }
    }
    need(total, "total").setText(moneyText(world(), std::to_string(receipt.total), true));
}

} // namespace game
