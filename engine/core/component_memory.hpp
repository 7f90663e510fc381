// Memory for components. Screens are copied and removed whole, so components are made and freed
// by the hundred at a time; freed blocks are kept by size (in steps of 16 bytes) and handed out
// again instead of going back to the heap. Each thread keeps its own blocks (the content may load
// on a thread of its own); a block may be freed on another thread than the one that took it.
// A thread's kept blocks go back to the heap when the thread ends.
#pragma once

#include <cstddef>

namespace eng::component_memory {

void* take(std::size_t size);
void give(void* block, std::size_t size) noexcept;

} // namespace eng::component_memory
