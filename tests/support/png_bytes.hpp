// The first bytes of a PNG file of the given size: enough for the content loader, which reads
// only the header of the atlas image (decoding it is the host's).
#pragma once

#include <cstdint>
#include <string>

inline std::string pngHeaderBytes(std::uint32_t width, std::uint32_t height) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    out += std::string("\0\0\0\x0dIHDR", 8);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((v >> shift) & 0xff);
    out += std::string("\x08\x06\0\0\0", 5); // 8-bit RGBA; the CRC and data do not matter here
    return out;
}
