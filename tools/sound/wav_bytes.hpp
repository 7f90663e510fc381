// Little-endian fields of a WAV file's bytes, for the tools that read the WAVs other programs
// wrote (fluidsynth's renderings, the speech synthesisers' words).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound {

inline std::uint32_t wavU32(const std::vector<char>& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

inline std::uint16_t wavU16(const std::vector<char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

} // namespace sound
