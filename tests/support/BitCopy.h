// A World's cells and box copied into a BitGrid, so that the bit step can be
// checked and measured against the World's own step and the reference.
#ifndef LIFE_TESTS_BIT_COPY_H
#define LIFE_TESTS_BIT_COPY_H

#include "BitGrid.h"
#include "World.h"

namespace lifetest {

// Gives `grid` the world's size and cells and `box` the world's box; false
// when the grid could not be allocated.
inline bool copyIntoBits(const World& world, BitGrid& grid, CellBox& box) {
    const Point size = world.getSize();
    if (!grid.allocate(size)) {
        return false;
    }
    for (uint32_t y = 1; y <= size.y; ++y) {
        const unsigned char* row = world.cellRow(y);
        for (uint32_t x = 1; x <= size.x; ++x) {
            grid.setCell(x, y, row[x] != 0);
        }
    }
    const CellBox worldBox = {world.getMinX(), world.getMinY(), world.getMaxX(), world.getMaxY()};
    box = worldBox;
    return true;
}

} // namespace lifetest

#endif
