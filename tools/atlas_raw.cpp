// atlas_raw IN.png OUT.rgba: the picture atlas decoded once at build time, so the desktop loads
// it with one read instead of a PNG decode. Format: "SHOPRGBA", width and height as 32-bit
// little-endian numbers, then width x height pixels of 8-bit R, G, B, A, rows top first: the
// format the PNG decodes to, so the texture made from it is the same to the last bit.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: atlas_raw IN.png OUT.rgba\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "atlas_raw: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        std::fprintf(stderr, "atlas_raw: cannot convert %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    bool ok = out != nullptr;
    auto put32 = [&](std::uint32_t v) {
        unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
        ok = ok && std::fwrite(b, 1, 4, out) == 4;
    };
    if (ok) ok = std::fwrite("SHOPRGBA", 1, 8, out) == 8;
    put32(static_cast<std::uint32_t>(rgba->w));
    put32(static_cast<std::uint32_t>(rgba->h));
    for (int y = 0; ok && y < rgba->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
        ok = std::fwrite(row, 4, static_cast<std::size_t>(rgba->w), out) ==
             static_cast<std::size_t>(rgba->w);
    }
    if (out && std::fclose(out) != 0) ok = false;
    SDL_FreeSurface(rgba);
    if (!ok) {
        std::fprintf(stderr, "atlas_raw: cannot write %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
