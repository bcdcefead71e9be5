// The generation rule computed the plain way, one cell at a time: the yardstick
// for World::step in the tests and in the step benchmark.
//
// It holds its own copy of a World (cells, population, box, rule) as rows of
// W + 2 bytes (0 dead, 1 alive) inside a dead border, and steps it exactly as
// the game first did: scan the box fixed at the start (the whole grid for a
// rule with births on no neighbours), apply the rule to every cell by its
// count of live neighbours, grow the box around every new live cell in scan
// order, then zero the whole old buffer and swap. On a torus it computes
// every cell of the grid, its neighbours found by wrapping each coordinate
// around the grid's sides, and keeps the box as the World promises to: a
// box reaching an edge first spans that axis.
#ifndef LIFE_TESTS_REFERENCE_WORLD_H
#define LIFE_TESTS_REFERENCE_WORLD_H

#include "world/World.h"

#include <algorithm>
#include <stdint.h>
#include <vector>

namespace lifetest {

class ReferenceWorld {
public:
    typedef std::vector<std::vector<unsigned char> > Rows;

    explicit ReferenceWorld(const World& world)
        : width(world.getSize().x), height(world.getSize().y), cells(height + 2),
          nextCells(height + 2, std::vector<unsigned char>(width + 2, 0)),
          population(world.getPopulation()), minX(world.getMinX()), minY(world.getMinY()),
          maxX(world.getMaxX()), maxY(world.getMaxY()), births(world.getRule().getBirths()),
          survivals(world.getRule().getSurvivals()), torus(world.getTopology() == TOPOLOGY_TORUS) {
        for (uint32_t y = 0; y <= height + 1; ++y) {
            cells[y].resize(width + 2);
            for (uint32_t x = 0; x <= width + 1; ++x) {
                cells[y][x] = world.isAlive(x, y) ? 1 : 0;
            }
        }
    }

    void step() {
        if (torus) {
            stepTorus();
            return;
        }
        if ((births & 1) != 0) {
            minX = 1;
            minY = 1;
            maxX = width;
            maxY = height;
        }
        const uint32_t x0 = minX;
        const uint32_t x1 = maxX;
        const uint32_t y0 = minY;
        const uint32_t y1 = maxY;
        population = 0;
        for (uint32_t y = y0; y <= y1; ++y) {
            const unsigned char* above = &cells[y - 1][0];
            const unsigned char* here = &cells[y][0];
            const unsigned char* below = &cells[y + 1][0];
            unsigned char* next = &nextCells[y][0];
            for (uint32_t x = x0; x <= x1; ++x) {
                unsigned neighbours = above[x - 1] + above[x] + above[x + 1] + here[x - 1] +
                                      here[x + 1] + below[x - 1] + below[x] + below[x + 1];
                const uint32_t outcomes = here[x] != 0 ? survivals : births;
                if (((outcomes >> neighbours) & 1) != 0) {
                    next[x] = 1;
                    ++population;
                    growBounds(x, y);
                }
            }
        }
        for (uint32_t y = 0; y <= height + 1; ++y) {
            std::vector<unsigned char>& row = cells[y];
            std::fill(row.begin(), row.end(), 0);
        }
        cells.swap(nextCells);
    }

    // Row y (0..H+1), border included.
    const std::vector<unsigned char>& row(uint32_t y) const { return cells[y]; }
    uint32_t getPopulation() const { return population; }
    uint32_t getMinX() const { return minX; }
    uint32_t getMinY() const { return minY; }
    uint32_t getMaxX() const { return maxX; }
    uint32_t getMaxY() const { return maxY; }

private:
    void stepTorus() {
        if (minX == 1 || maxX == width || (births & 1) != 0) {
            minX = 1;
            maxX = width;
        }
        if (minY == 1 || maxY == height || (births & 1) != 0) {
            minY = 1;
            maxY = height;
        }
        population = 0;
        for (uint32_t y = 1; y <= height; ++y) {
            for (uint32_t x = 1; x <= width; ++x) {
                unsigned neighbours = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (dx != 0 || dy != 0) {
                            neighbours += cells[wrap(y, dy, height)][wrap(x, dx, width)];
                        }
                    }
                }
                const uint32_t outcomes = cells[y][x] != 0 ? survivals : births;
                if (((outcomes >> neighbours) & 1) != 0) {
                    nextCells[y][x] = 1;
                    ++population;
                    growBounds(x, y);
                }
            }
        }
        for (uint32_t y = 0; y <= height + 1; ++y) {
            std::fill(cells[y].begin(), cells[y].end(), 0);
        }
        cells.swap(nextCells);
    }

    // Coordinate `at` (1..size) moved by `by` (-1..1), around the sides.
    static uint32_t wrap(uint32_t at, int by, uint32_t size) {
        return static_cast<uint32_t>((static_cast<int64_t>(at) - 1 + by + size) % size) + 1;
    }

    void growBounds(uint32_t x, uint32_t y) {
        if (x <= minX) {
            minX = x > 1 ? x - 1 : 1;
        }
        if (x >= maxX) {
            maxX = x < width ? x + 1 : width;
        }
        if (y <= minY) {
            minY = y > 1 ? y - 1 : 1;
        }
        if (y >= maxY) {
            maxY = y < height ? y + 1 : height;
        }
    }

    uint32_t width;
    uint32_t height;
    Rows cells;
    Rows nextCells;
    uint32_t population;
    uint32_t minX;
    uint32_t minY;
    uint32_t maxX;
    uint32_t maxY;
    uint32_t births;    // bit n: born on n live neighbours
    uint32_t survivals; // bit n: survives on n
    bool torus;
};

} // namespace lifetest

#endif
