// What a visit that ended at home leaves behind on the device: its progress figures, its
// picture receipt (both as "familyRecords" says) and today's play time, saved at once. The
// receipt also waits, in memory, for the selection to slide it out.
#pragma once

#include "game/parents/receipt_book.hpp"

#include <optional>

namespace eng {
class World;
}

namespace game {

class HandbagStore;

// Store k is 1 … 10.
void keepFinishedVisit(eng::World& world, int store, const HandbagStore& level);

// The receipt of the visit that just ended, once: the selection takes it to slide it out.
std::optional<Receipt> takeFreshReceipt(eng::World& world);

// The good a checkout item stands for, from its name "p<N>Image(Clone)"; 0 for none.
int goodOfItemName(std::string_view name);

} // namespace game
