/*
 * Polls the cart holder's children in update() and turns a newly seen child into a half-second
 * flight from its place in the cart to the next free slot. Nothing is drawn until the level's
 * taskValue is positive; that value then fixes the list's length. fill() dresses the slot's
 * picture and queues a Flight, and fly() moves it on and reveals badge and tick at landing.
 * filled_ is both the number of slots taken and the index of the next one.
 */
#include "game/store/picture_list.hpp"

#include "engine/core/world.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/image.hpp"
#include "game/store/handbag_store.hpp"

#include <algorithm>

namespace game {

namespace {

eng::Image& imageOf(eng::Object& o) {
    auto* image = o.get<eng::Image>();
    if (!image) eng::fail(o.path() + " has no Image");
    return *image;
}

eng::Object& part(eng::Object& o, const char* path) {
    eng::Object* found = o.find(path);
    if (!found) eng::fail(o.path() + " has no " + path);
    return *found;
}

// Copies what `from` shows (picture and colour) onto `to`.
void copyLook(const eng::Object& from, eng::Object& to) {
    const auto* look = from.get<eng::Image>();
    if (!look) return;
    eng::Image& image = imageOf(to);
    image.picture = look->picture;
    image.color = look->color;
}

} // namespace

void PictureList::describe(eng::Fields<PictureList>& f) {
    f.field("level", &PictureList::level)
        .required()
        .field("cart", &PictureList::cart)
        .required()
        .field("slots", &PictureList::slots);
}

void PictureList::update() {
    eng::World& w = world();
    // A length of 0 means the list is not laid out yet. It is capped by the authored slots: a
    // taskValue of 9 with 7 slots shows 7.
    if (length_ == 0) {
        const HandbagStore* store = need(level, "level").get<HandbagStore>();
        if (!store || store->taskValue <= 0) return; // the list is drawn on the level's first frame
        showSlots(std::min(store->taskValue, static_cast<std::int32_t>(slots.size())));
    }
    for (const eng::Object* item : need(cart, "cart").children()) {
        if (std::find(seen_.begin(), seen_.end(), item->id()) != seen_.end()) continue;
        // Recorded before the check for room, so an item beyond the list is passed over once and
        // not looked at again. Without the record one item would take a new slot in each frame.
        seen_.push_back(item->id());
        if (filled_ < length_) fill(*item);
    }
    const float dt = w.deltaTime();
    for (Flight& f : flights_)
        fly(f, dt);
    std::erase_if(flights_, [](const Flight& f) { return f.time >= kFlySeconds; });
}

void PictureList::showSlots(int count) {
    length_ = count;
    // A long list closes up so that every slot stays inside the list's own box, clear of the
    // counters on either side.
    const float width = object().rectSize().x;
    // With a box 600 wide, 10 slots get min(66, 60) = 60 and 5 slots keep 66. A box without width
    // falls back to kSpacing.
    const float spacing = count > 0 && width > 0 ? std::min(kSpacing, width / count) : kSpacing;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        eng::Object& slot = need(slots[i], "slots[" + std::to_string(i) + "]");
        const bool shown = static_cast<int>(i) < count;
        slot.setActive(shown);
        if (!shown) continue;
        // Centres the row on x = 0: 5 slots at 66 apart stand at -132, -66, 0, 66 and 132. The
        // authored y is kept.
        slot.setAnchoredPosition(
            {(static_cast<float>(i) - (count - 1) / 2.0f) * spacing, slot.anchoredPosition().y});
        part(slot, "Picture").setActive(false);
        part(slot, "Badge").setActive(false);
        part(slot, "Tick").setActive(false);
    }
}

void PictureList::fill(const eng::Object& item) {
    // update() calls this only while filled_ < length_, and length_ is at most slots.size(), so
    // the index is in range.
    eng::Object& slot = need(slots.at(static_cast<std::size_t>(filled_)), "slot");
    ++filled_;
    eng::Object& picture = part(slot, "Picture");
    copyLook(item, picture);
    picture.setActive(true);
    if (const eng::Object* badge = item.find("Badge")) {
        eng::Object& mini = part(slot, "Badge");
        copyLook(*badge, mini);
        if (const eng::Object* mark = badge->find("Mark")) copyLook(*mark, part(mini, "Mark"));
    }
    // from the size the item has in the cart down to the slot's
    const float itemSide = std::max(item.rectSize().x, item.rectSize().y) * item.localScale.x;
    // At least 1, so that a picture without width cannot cause a division by zero. An unscaled
    // item of 120 by 80 and a picture 40 wide give a start scale of 3.
    const float slotSide = std::max(picture.rectSize().x, 1.0f);
    Flight f{slot.id(), item.worldPosition(), itemSide / slotSide, 0};
    // A step of 0 puts the picture at the item's place and size without using up flight time.
    fly(f, 0);
    flights_.push_back(f);
}

void PictureList::fly(Flight& f, float dt) {
    eng::Object* slot = world().get(f.slot);
    if (!slot) return;
    f.time = std::min(kFlySeconds, f.time + dt);
    const float k = eng::ease(eng::EaseType::InOutQuad, f.time / kFlySeconds);
    eng::Object& picture = part(*slot, "Picture");
    // Read anew at each step, so the picture still lands on its slot if the slot moves during the
    // flight; the starting point stays as fill() took it.
    const eng::Vec3 home = slot->worldPosition();
    picture.setWorldPosition(f.from + (home - f.from) * k);
    const float scale = f.startScale + (1 - f.startScale) * k;
    picture.localScale = {scale, scale, 1};
    if (f.time >= kFlySeconds) {
        // Lands exactly on the slot's own origin, whatever rounding the world positions left.
        picture.setAnchoredPosition({0, 0});
        part(*slot, "Badge").setActive(true); // an unbadged good's badge is clear
        part(*slot, "Tick").setActive(true);
    }
}

} // namespace game
