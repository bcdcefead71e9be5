// Random soups: live cells scattered over a rectangle of the grid, one draw of
// a seeded std::mt19937 for each cell, row by row from the rectangle's top-left
// cell. The tests and the benchmarks all draw their soups here, so a seed gives
// the same cells wherever it is used.
#ifndef LIFE_TESTS_RANDOM_SOUP_H
#define LIFE_TESTS_RANDOM_SOUP_H

#include "Cells.h"
#include "world/World.h"

#include <random>

namespace lifetest {

// The cells of the rectangle of `width` x `height` cells whose top-left cell is
// (left, top) for which `alive()` returns true. It is asked once for each cell,
// row by row from the top, each row from the left.
template <class Alive>
CellSet soupCells(uint32_t left, uint32_t top, uint32_t width, uint32_t height, Alive alive) {
    CellSet cells;
    for (uint32_t y = top; y < top + height; ++y) {
        for (uint32_t x = left; x < left + width; ++x) {
            if (alive()) {
                cells.insert(Cell(x, y));
            }
        }
    }
    return cells;
}

// Cells alive with a chance of `percent` (0..100) in a hundred in that
// rectangle; draws from `random` as soupCells asks.
inline CellSet soup(std::mt19937& random, int percent, uint32_t left, uint32_t top, uint32_t width,
                    uint32_t height) {
    std::uniform_int_distribution<int> draw(0, 99);
    return soupCells(left, top, width, height, [&] { return draw(random) < percent; });
}

// The soup every benchmark measures: the game's 300 x 250 grid, each cell
// alive when a std::mt19937 seeded 1 gives an odd number. The instruction
// counts in the README were measured on exactly these cells; they must never
// change.
const Point benchmarkSoupSize(300, 250);

inline CellSet benchmarkSoup() {
    std::mt19937 random(1);
    return soupCells(1, 1, benchmarkSoupSize.x, benchmarkSoupSize.y,
                     [&] { return (random() & 1) != 0; });
}

// Empties `world`, whose size must be benchmarkSoupSize, and plants the
// benchmark's soup in it.
inline void plantBenchmarkSoup(World& world) {
    const CellSet cells = benchmarkSoup();
    world.clear();
    for (CellSet::const_iterator it = cells.begin(); it != cells.end(); ++it) {
        world.toggleCell(it->first, it->second);
    }
}

} // namespace lifetest

#endif
