// Test helpers for the World: its invariants, and a small fixture language for
// building and comparing grids ("x" alive, "." dead, one string per row).
#ifndef LIFE_TESTS_WORLD_CHECKS_H
#define LIFE_TESTS_WORLD_CHECKS_H

#include "Cells.h"
#include "world/World.h"
// Sizes and points print as "x,y" in failure messages, the same in every test.
#include "world/WorldFormat.h"

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace lifetest {

// The column a bit of a grid row stands for: 0..W+1, or more where the bit
// lies past the row's last column.
inline uint32_t columnOfBit(const BitGrid& grid, size_t word, unsigned bit) {
    const size_t unit = word / BitGrid::unitWords;
    const size_t bitInUnit = (word % BitGrid::unitWords) * BitGrid::wordBits + bit;
    return static_cast<uint32_t>(bitInUnit * grid.rowUnits() + unit);
}

// All four world invariants; the failure message names the first one broken.
inline ::testing::AssertionResult worldInvariantsHold(const World& world) {
    const Point size = world.getSize();
    const BitGrid& grid = world.getCells();
    uint32_t live = 0;
    for (uint32_t y = 0; y <= size.y + 1; ++y) {
        const size_t words = grid.rowUnits() * BitGrid::unitWords;
        for (size_t w = 0; w < words; ++w) {
            for (unsigned bit = 0; bit < BitGrid::wordBits; ++bit) {
                const uint32_t x = columnOfBit(grid, w, bit);
                if (x > size.x + 1 && ((grid.row(y)[w] >> bit) & 1) != 0) {
                    return ::testing::AssertionFailure() << "the bit of column " << x << " in row "
                                                         << y << " is set, past the border";
                }
            }
        }
        for (uint32_t x = 0; x <= size.x + 1; ++x) {
            if (!world.isAlive(x, y)) {
                continue;
            }
            if (x == 0 || y == 0 || x == size.x + 1 || y == size.y + 1) {
                return ::testing::AssertionFailure()
                       << "border cell (" << x << "," << y << ") is alive";
            }
            ++live;
            const uint32_t left = x > 1 ? x - 1 : 1, right = x < size.x ? x + 1 : size.x;
            const uint32_t top = y > 1 ? y - 1 : 1, bottom = y < size.y ? y + 1 : size.y;
            if (world.getMinX() > left || world.getMaxX() < right || world.getMinY() > top ||
                world.getMaxY() < bottom) {
                return ::testing::AssertionFailure()
                       << "box (" << world.getMinX() << "," << world.getMinY() << ")..("
                       << world.getMaxX() << "," << world.getMaxY()
                       << ") misses the ring around live cell (" << x << "," << y << ")";
            }
        }
    }
    if (live != world.getPopulation()) {
        return ::testing::AssertionFailure()
               << "population " << world.getPopulation() << " but " << live << " live cells";
    }
    if (!(1 <= world.getMinX() && world.getMinX() <= world.getMaxX() && world.getMaxX() <= size.x &&
          1 <= world.getMinY() && world.getMinY() <= world.getMaxY() &&
          world.getMaxY() <= size.y)) {
        return ::testing::AssertionFailure()
               << "box (" << world.getMinX() << "," << world.getMinY() << ")..(" << world.getMaxX()
               << "," << world.getMaxY() << ") outside the grid";
    }
    return ::testing::AssertionSuccess();
}

inline CellSet liveCells(const World& world) {
    CellSet cells;
    const Point size = world.getSize();
    for (uint32_t y = 1; y <= size.y; ++y) {
        for (uint32_t x = 1; x <= size.x; ++x) {
            if (world.isAlive(x, y)) {
                cells.insert(Cell(x, y));
            }
        }
    }
    return cells;
}

// Makes the given cells alive the way a player does, one toggle each.
inline void setAlive(World& world, const CellSet& cells) {
    for (CellSet::const_iterator it = cells.begin(); it != cells.end(); ++it) {
        world.toggleCell(it->first, it->second);
    }
}

// The cells of a picture whose top-left character stands on cell (left, top).
inline CellSet pattern(const std::vector<std::string>& rows, uint32_t left = 1, uint32_t top = 1) {
    CellSet cells;
    for (size_t j = 0; j < rows.size(); ++j) {
        for (size_t i = 0; i < rows[j].size(); ++i) {
            if (rows[j][i] == 'x') {
                cells.insert(Cell(left + uint32_t(i), top + uint32_t(j)));
            }
        }
    }
    return cells;
}

// A world file with the given size and live cells, as the writer makes it.
inline std::string worldText(uint32_t width, uint32_t height, const CellSet& cells = CellSet()) {
    std::ostringstream out;
    out << width << "," << height << "\n";
    for (uint32_t y = 1; y <= height; ++y) {
        for (uint32_t x = 1; x <= width; ++x) {
            out << (cells.count(Cell(x, y)) ? 'x' : '.');
        }
        out << "\n";
    }
    return out.str();
}

struct Box {
    uint32_t minX, minY, maxX, maxY;
};

inline Box boxOf(const World& world) {
    Box box = {world.getMinX(), world.getMinY(), world.getMaxX(), world.getMaxY()};
    return box;
}

inline bool operator==(const Box& a, const Box& b) {
    return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
}

inline std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.minX << "," << box.minY << ")..(" << box.maxX << "," << box.maxY
               << ")";
}

} // namespace lifetest

#endif
