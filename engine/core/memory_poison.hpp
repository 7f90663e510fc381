// Marks memory that a pool holds for reuse as off limits under the address sanitizer, so that a
// use after removal is still reported as one; without the sanitizer these do nothing.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define SHOPALONG_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHOPALONG_ASAN 1
#endif
#endif

#ifdef SHOPALONG_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace eng {

inline void poisonMemory(const void* at, std::size_t size) {
#ifdef SHOPALONG_ASAN
    ASAN_POISON_MEMORY_REGION(at, size);
#else
    (void)at;
    (void)size;
#endif
}

inline void unpoisonMemory(const void* at, std::size_t size) {
#ifdef SHOPALONG_ASAN
    ASAN_UNPOISON_MEMORY_REGION(at, size);
#else
    (void)at;
    (void)size;
#endif
}

} // namespace eng
