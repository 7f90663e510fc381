/*
 * Builds objects by placement new in raw byte cells and ends them by explicit destructor calls. A
 * slot index leaves freeSlots_, or extends slots_, when an object is made, passes through retired_
 * on removal and then returns to freeSlots_. A cell stays poisoned while no object occupies it.
 */
#include "engine/core/object_store.hpp"

#include "engine/core/invariant.hpp"
#include "engine/core/memory_poison.hpp"

#include <new>

namespace eng {

ObjectStore::~ObjectStore() {
    for (Slot& s : slots_)
        if (s.object) s.object->~Object();
    // The chunks are released after this body, so their poison must be lifted first.
    for (auto& chunk : chunks_)
        unpoisonMemory(chunk.get(), sizeof(Cell) * kChunkSize);
}

std::uint32_t ObjectStore::takeSlot() {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        // Slots grow one at a time, so a multiple of 128 means every chunk is full: index 128
        // opens the second.
        if (index % kChunkSize == 0) {
            // Left unset, as make_unique_for_overwrite would (not in the web build's library).
            chunks_.push_back(std::unique_ptr<Cell[]>(new Cell[kChunkSize]));
            poisonMemory(chunks_.back().get(), sizeof(Cell) * kChunkSize);
        }
        slots_.emplace_back();
    }
    ENG_INVARIANT(!slots_[index].object, "a free slot holds no object");
    unpoisonMemory(cell(index), sizeof(Cell));
    return index;
}

std::pair<Object*, ObjectId> ObjectStore::make() {
    std::uint32_t index = takeSlot();
    Slot& s = slots_[index];
    s.object = new (cell(index)) Object();
    return {s.object, {index, s.generation}};
}

std::pair<Object*, ObjectId> ObjectStore::makeWithSettingsOf(const Object& source) {
    std::uint32_t index = takeSlot();
    Slot& s = slots_[index];
    s.object = new (cell(index)) Object(Object::SettingsOf{source});
    return {s.object, {index, s.generation}};
}

void ObjectStore::retire(ObjectId id) {
    ENG_INVARIANT(get(id), "only a live object is retired, and only once");
    Slot& s = slots_[id.index];
    ++s.generation;
    // Wrapping skips 0, so no id made here carries generation 0.
    if (s.generation == 0) s.generation = 1;
    s.object = nullptr;
    // Not yet free: the destructor has still to run in this cell.
    retired_.push_back(id.index);
}

void ObjectStore::destroy(Object& object) {
    object.~Object();
    poisonMemory(&object, sizeof(Cell));
}

void ObjectStore::recycleRetired() {
#ifndef NDEBUG
    for (std::uint32_t index : retired_)
        ENG_INVARIANT(!slots_[index].object, "a retired slot is empty before it is reused");
#endif
    // Retiring 5, then 6, makes 6 the next handed out.
    freeSlots_.insert(freeSlots_.end(), retired_.begin(), retired_.end());
    retired_.clear();
}

} // namespace eng
