#include "engine/content/content_hash.hpp"

#include "engine/content/little_endian.hpp"

#include <bit>
#include <cstddef>
#include <cstring>

namespace eng {

namespace {

std::uint64_t mixed(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

// Bytes in little-endian order whatever the machine, so that a fingerprint written by the build
// matches the one the game works out on another machine.
std::uint64_t word(const unsigned char* p, std::size_t n) {
    std::uint64_t w = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&w, p, n);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            w |= std::uint64_t{p[i]} << (8 * i);
    }
    return w;
}

} // namespace

std::uint64_t contentHash(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        h = (h ^ loadLittle<8>(p + i)) * 0xc4ceb9fe1a85ec53ull + (h >> 29);
    if (i < n) h = (h ^ word(p + i, n - i)) * 0xc4ceb9fe1a85ec53ull + (h >> 29);
    return mixed(h);
}

} // namespace eng
