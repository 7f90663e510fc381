// Weak handles: an index into the world's object slots plus the generation of the slot when the
// handle was made. A handle whose slot has been freed (and maybe reused) no longer resolves.
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 never names a live object
    bool isNone() const { return generation == 0; }
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

struct ObjectIdHash {
    std::size_t operator()(ObjectId id) const noexcept {
        return std::hash<std::uint64_t>()((std::uint64_t(id.generation) << 32) | id.index);
    }
};

} // namespace eng
