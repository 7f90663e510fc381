#include "engine/core/component_memory.hpp"

#include "engine/core/memory_poison.hpp"

#include <new>

namespace eng::component_memory {

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kLargest = 1024; // larger components come from the heap each time
constexpr std::size_t kClasses = kLargest / kStep;

struct Block {
    Block* next;
};

// Trivially destructible, so still usable while the thread's other locals are destroyed.
struct Kept {
    Block* heads[kClasses];
    bool closed; // the thread is ending: blocks go straight back to the heap
};
thread_local Kept kept{};

std::size_t sizeClass(std::size_t size) {
    return (size + kStep - 1) / kStep - 1;
}

Block* pop(Block*& head) {
    Block* b = head;
    unpoisonMemory(b, sizeof(Block));
    head = b->next;
    return b;
}

struct ReturnAtThreadEnd {
    ~ReturnAtThreadEnd() {
        kept.closed = true;
        for (std::size_t k = 0; k < kClasses; ++k)
            while (kept.heads[k]) {
                Block* b = pop(kept.heads[k]);
                unpoisonMemory(b, (k + 1) * kStep);
                ::operator delete(b);
            }
    }
};
thread_local ReturnAtThreadEnd returnAtThreadEnd;

} // namespace

void* take(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    std::size_t k = sizeClass(size);
    if (Block*& head = kept.heads[k]) {
        Block* b = pop(head);
        unpoisonMemory(b, (k + 1) * kStep);
        return b;
    }
    return ::operator new((k + 1) * kStep);
}

void give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0 || size > kLargest || kept.closed) {
        ::operator delete(block);
        return;
    }
    static_cast<void>(&returnAtThreadEnd); // makes sure this thread's blocks are returned
    std::size_t k = sizeClass(size);
    Block* b = static_cast<Block*>(block);
    b->next = kept.heads[k];
    kept.heads[k] = b;
    poisonMemory(b, (k + 1) * kStep);
}

} // namespace eng::component_memory
