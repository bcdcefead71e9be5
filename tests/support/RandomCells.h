// Random live cells for the step tests.
#ifndef LIFE_TESTS_RANDOM_CELLS_H
#define LIFE_TESTS_RANDOM_CELLS_H

#include "support/WorldChecks.h"

#include <random>

namespace lifetest {

// Live cells drawn with the given chance in the rectangle of `width` x
// `height` cells whose top-left cell is (left, top).
inline CellSet soup(std::mt19937& random, int percent, uint32_t left, uint32_t top, uint32_t width,
                    uint32_t height) {
    CellSet cells;
    std::uniform_int_distribution<int> draw(0, 99);
    for (uint32_t y = top; y < top + height; ++y) {
        for (uint32_t x = left; x < left + width; ++x) {
            if (draw(random) < percent) {
                cells.insert(Cell(x, y));
            }
        }
    }
    return cells;
}

} // namespace lifetest

#endif
