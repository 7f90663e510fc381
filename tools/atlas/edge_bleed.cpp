/*
 * Spreads colour from visible pixels into the clear ones around them, one ring of eight neighbours
 * per pass, in place and without touching alpha. A separate map tracks which pixels can give
 * colour, since alpha cannot tell a filled clear pixel from an untouched one.
 */
#include "edge_bleed.hpp"

#include <cstdint>
#include <vector>

namespace atlas {

void bleedEdges(SDL_Surface* s, int passes) {
    const int w = s->w, h = s->h;
    auto* rows = static_cast<std::uint8_t*>(s->pixels);
    auto at = [&](int x, int y) { return rows + static_cast<std::size_t>(y) * s->pitch + x * 4; };
    // Which pixels have a colour to give: the visible ones, then each pass's new ones.
    std::vector<std::uint8_t> coloured(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            coloured[static_cast<std::size_t>(y) * w + x] = at(x, y)[3] > 0;
    std::vector<std::size_t> filled;
    for (int pass = 0; pass < passes; ++pass) {
        filled.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (coloured[static_cast<std::size_t>(y) * w + x]) continue;
                int sum[3] = {0, 0, 0}, weight = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        if (!coloured[static_cast<std::size_t>(ny) * w + nx]) continue;
                        const std::uint8_t* p = at(nx, ny);
                        // A visible neighbour counts as much as it shows; a bled one a little.
                        const int k = p[3] > 0 ? p[3] : 1;
                        for (int c = 0; c < 3; ++c)
                            sum[c] += p[c] * k;
                        weight += k;
                    }
                if (weight == 0) continue;
                std::uint8_t* p = at(x, y);
                // Weighted average, rounded by adding half the weight: values 200 at alpha 255 and
                // 100 at alpha 85 give (59500 + 170) / 340 = 175.
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<std::uint8_t>((sum[c] + weight / 2) / weight);
                filled.push_back(static_cast<std::size_t>(y) * w + x);
            }
        // New pixels become sources after the scan has ended. Marked during it, they would feed
        // their right and lower neighbours in the same pass, and the colour would run further that
        // way than one pixel.
        for (std::size_t i : filled)
            coloured[i] = 1;
    }
}

} // namespace atlas
