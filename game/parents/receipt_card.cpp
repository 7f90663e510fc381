#include "game/parents/receipt_card.hpp"

#include "engine/core/world.hpp"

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
        .field("total", &ReceiptCard::total)
        .required()
        .field("storeSigns", &ReceiptCard::storeSigns)
        .required()
        .field("goods", &ReceiptCard::goods)
        .required();
}

void ReceiptCard::show(const Receipt& receipt) {
    eng::World& w = world();
    if (receipt.store >= 1 && static_cast<std::size_t>(receipt.store) <= storeSigns.size())
        if (eng::Image* from =
                cardImageOf(w, storeSigns[static_cast<std::size_t>(receipt.store - 1)])) {
            eng::Image& to = need(sign, "sign");
            to.picture = from->picture;
            to.color = {255, 255, 255, 255};
        }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        eng::Object& slot = need(slots[i], "slots[" + std::to_string(i) + "]");
        const int good = i < receipt.goods.size() ? receipt.goods[i] : 0;
        eng::Object* from = good >= 1 && static_cast<std::size_t>(good) <= goods.size()
                                ? w.get(goods[static_cast<std::size_t>(good - 1)])
                                : nullptr;
        slot.setActive(from != nullptr);
        if (!from) continue;
        eng::Image* fromImage = from->get<eng::Image>();
        eng::Image* toImage = slot.get<eng::Image>();
        if (fromImage && toImage) {
            toImage->picture = fromImage->picture;
            toImage->color = fromImage->color;
        }
        eng::Image* fromBadge = badgeImageOf(*from);
        if (eng::Image* toBadge = badgeImageOf(slot)) {
            toBadge->picture = fromBadge ? fromBadge->picture : "";
            toBadge->color = fromBadge ? fromBadge->color : eng::Color{255, 255, 255, 0};
        }
    }
    need(total, "total").setText("$" + std::to_string(receipt.total) + ".00");
}

} // namespace game
