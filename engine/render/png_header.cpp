/*
 * Takes a picture's size from the first 24 bytes of a PNG, checking the signature, then the chunk,
 * then the size. The first check that fails sets the problem and returns with width and height
 * still 0.
 */
#include "engine/render/png_header.hpp"

#include <cstdint>
#include <cstring>

namespace eng {

namespace {

// The caller makes sure four bytes follow `at`. The bytes 00 00 01 00 give 256; the cast keeps a
// byte such as 0x89 from being sign-extended over the others.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

} // namespace

PngHeader readPngHeader(std::string_view bytes) {
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    PngHeader out;
    // signature (8), IHDR length (4) and type (4), width (4), height (4)
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        out.problem = "it is not a PNG picture";
        return out;
    }
    // An IHDR chunk holds 13 bytes of data, so another length means a damaged header.
    if (bigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") {
        out.problem = "it is not a PNG picture (its header chunk is missing)";
        return out;
    }
    std::uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
    if (w == 0 || h == 0) {
        out.problem = "its header claims an empty picture";
        return out;
    }
    // Compared while unsigned: 0xFFFFFFFF is refused here, where a cast to int first would make it
    // negative.
    if (w > static_cast<std::uint32_t>(kMaxPictureSide) ||
        h > static_cast<std::uint32_t>(kMaxPictureSide)) {
        out.problem = "its header claims " + std::to_string(w) + " x " + std::to_string(h) +
                      " pixels; a picture may have at most " + std::to_string(kMaxPictureSide) +
                      " x " + std::to_string(kMaxPictureSide);
        return out;
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return out;
}

} // namespace eng
