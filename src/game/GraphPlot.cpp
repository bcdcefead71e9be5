#include "game/GraphPlot.h"

namespace graphplot {

int rowOf(uint32_t population, uint32_t lowest, uint32_t highest, int height) {
    const int bottom = height - 1;
    if (highest == lowest) {
        return bottom / 2;
    }
    const uint32_t range = highest - lowest;
    const uint32_t rows = static_cast<uint32_t>(bottom);
    // In 32 bits while the product fits: the handheld divides in software.
    if (range <= 0xffffffffu / rows) {
        return bottom - static_cast<int>((population - lowest) * rows / range);
    }
    const uint64_t above = static_cast<uint64_t>(population - lowest) * rows;
    return bottom - static_cast<int>(above / range);
}

uint32_t ageAt(int column, int width, uint32_t count) {
    // A run holds at most PopulationGraph::kept generations: 32 bits hold
    // the product for any box narrower than 14 million pixels.
    return static_cast<uint32_t>(column) * (count - 1) / static_cast<uint32_t>(width - 1);
}

void draw(SDL_Surface* screen, const PopulationGraph& graph, int left, int top, int width,
          int height) {
    const uint32_t lowest = graph.lowest();
    const uint32_t highest = graph.highest();
    const uint32_t count = graph.count();
    const Uint16 black = static_cast<Uint16>(SDL_MapRGB(screen->format, 0, 0, 0));
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) {
        return;
    }
    uint32_t from = 0;
    int fromRow = rowOf(graph.population(0), lowest, highest, height);
    for (int column = 0; column < width; ++column) {
        const uint32_t to = ageAt(column, width, count);
        int highRow = fromRow;
        int lowRow = fromRow;
        // Each age's row is worked out once: the last age of a column is the
        // first of the next.
        for (uint32_t age = from + 1; age <= to; ++age) {
            fromRow = rowOf(graph.population(age), lowest, highest, height);
            highRow = fromRow < highRow ? fromRow : highRow;
            lowRow = fromRow > lowRow ? fromRow : lowRow;
        }
        from = to;
        const int x = left + column;
        if (x < 0 || x >= screen->w) {
            continue;
        }
        for (int row = highRow; row <= lowRow; ++row) {
            const int y = top + row;
            if (y >= 0 && y < screen->h) {
                static_cast<Uint16*>(screen->pixels)[y * (screen->pitch / 2) + x] = black;
            }
        }
    }
    if (SDL_MUSTLOCK(screen)) {
        SDL_UnlockSurface(screen);
    }
}

} // namespace graphplot
