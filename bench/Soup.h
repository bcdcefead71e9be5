// The world every step measurement starts from: the game's 300 x 250 grid with
// each cell alive with chance one half, drawn from a fixed seed so that every
// run, every machine and both ways of stepping see the same generations.
#ifndef LIFE_BENCH_SOUP_H
#define LIFE_BENCH_SOUP_H

#include "world/World.h"

#include <random>

namespace lifebench {

const Point soupSize(300, 250);
const int soupGenerations = 1000; // what one measured run steps

// Empties the world (which must be soupSize) and plants the soup in it.
inline void plantSoup(World& world) {
    world.clear();
    std::mt19937 random(1);
    for (uint32_t y = 1; y <= soupSize.y; ++y) {
        for (uint32_t x = 1; x <= soupSize.x; ++x) {
            if (random() & 1) {
                world.toggleCell(x, y);
            }
        }
    }
}

} // namespace lifebench

#endif
