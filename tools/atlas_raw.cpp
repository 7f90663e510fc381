// atlas_raw IN.png OUT.argb: the picture atlas decoded once at build time, so the desktop reads
// it straight into its texture instead of decoding a PNG. Format: "SHOPARGB", width and height
// as 32-bit little-endian numbers, then width x height pixels, rows top first, each a 32-bit
// little-endian word A<<24 | R<<16 | G<<8 | B (bytes B, G, R, A): the window's own pixel format,
// so neither loading nor drawing converts a pixel, and every visible value is the PNG's to the
// last bit. The clear pixels round each picture take its edge's colour (atlas/edge_bleed.hpp):
// the desktop's renderer filters with plain alpha, where a clear black neighbour would darken
// an edge. The PNG keeps them black, which the web's copies compress better.
#include "atlas/edge_bleed.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: atlas_raw IN.png OUT.argb\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "atlas_raw: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        std::fprintf(stderr, "atlas_raw: cannot convert %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    // As far as the atlas's padding between pictures reaches (bake_atlas's kPadding).
    constexpr int kPadding = 2;
    SDL_LockSurface(argb);
    atlas::bleedEdges(argb, kPadding);
    SDL_UnlockSurface(argb);
    std::FILE* out = std::fopen(argv[2], "wb");
    bool ok = out != nullptr;
    auto put32 = [&](std::uint32_t v) {
        unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
        ok = ok && std::fwrite(b, 1, 4, out) == 4;
    };
    if (ok) ok = std::fwrite("SHOPARGB", 1, 8, out) == 8;
    put32(static_cast<std::uint32_t>(argb->w));
    put32(static_cast<std::uint32_t>(argb->h));
    for (int y = 0; ok && y < argb->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch;
        ok = std::fwrite(row, 4, static_cast<std::size_t>(argb->w), out) ==
             static_cast<std::size_t>(argb->w);
    }
    if (out && std::fclose(out) != 0) ok = false;
    SDL_FreeSurface(argb);
    if (!ok) {
        std::fprintf(stderr, "atlas_raw: cannot write %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
