// Where the world's objects live: one slot per object in chunks that never move, so a copy of a
// screen takes no heap block per object and objects made together sit together. A slot's
// generation changes when its object goes, so an ObjectId made before no longer resolves. Freed
// slots are handed out again, the last freed first.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class ObjectStore {
  public:
    ObjectStore() = default;
    ~ObjectStore(); // the objects still alive go in slot order
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    Object* get(ObjectId id) const {
        if (id.isNone() || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    // A new default object in a free slot, and the id that names it.
    std::pair<Object*, ObjectId> make();
    // The same, made with `source`'s own settings (see Object::SettingsOf).
    std::pair<Object*, ObjectId> makeWithSettingsOf(const Object& source);
    // Removal in three steps, so that a whole subtree stops resolving before any of it is
    // destroyed: `retire` ends the object's id at once, `destroy` runs its destructor, and
    // `recycleRetired` makes the retired slots free (in the order they were retired) once
    // nothing is left in them.
    void retire(ObjectId id);
    void destroy(Object& object);
    void recycleRetired();

  private:
    static constexpr std::uint32_t kChunkSize = 128;
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    struct alignas(Object) Cell {
        unsigned char bytes[sizeof(Object)];
    };
    void* cell(std::uint32_t index) { return &chunks_[index / kChunkSize][index % kChunkSize]; }
    std::uint32_t takeSlot();

    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<Cell[]>> chunks_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> retired_;
};

} // namespace eng
