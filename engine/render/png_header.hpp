// The size a PNG file claims, read from its header alone, so that a picture too large to decode
// safely is refused before any decoder allocates its pixels.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Largest side of a picture the game decodes (the baked atlas is far smaller).
inline constexpr int kMaxPictureSide = 8192;

struct PngHeader {
    int width = 0, height = 0;
    std::string problem; // empty when the header is sound and within kMaxPictureSide
};

// The bytes readPngHeader needs: the signature and the IHDR chunk.
inline constexpr std::size_t kPngHeaderBytes = 33;

// Reads the signature and the IHDR chunk at the start of `bytes` (kPngHeaderBytes are enough).
PngHeader readPngHeader(std::string_view bytes);

} // namespace eng
