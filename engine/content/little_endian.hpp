// Whole numbers as little-endian bytes whatever the machine, for the files the build writes and
// the game reads back on another machine (the content snapshot and its fingerprints).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace eng {

// The number in the first `Bytes` bytes at `p`.
template <int Bytes> std::uint64_t loadLittle(const void* p) {
    std::uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, Bytes);
    } else {
        const auto* b = static_cast<const unsigned char*>(p);
        for (int i = 0; i < Bytes; ++i)
            v |= std::uint64_t{b[i]} << (8 * i);
    }
    return v;
}

// `v`'s lowest `Bytes` bytes, appended to `out`.
template <int Bytes> void putLittle(std::string& out, std::uint64_t v) {
    for (int i = 0; i < Bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

} // namespace eng
