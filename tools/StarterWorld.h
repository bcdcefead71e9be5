// The world a new player finds in save slot 1: a few classic patterns, all
// inside the part of the grid the game shows at start-up, placed so that none
// of them disturbs another.
#ifndef LIFE_TOOLS_STARTER_WORLD_H
#define LIFE_TOOLS_STARTER_WORLD_H

#include "game/Layout.h"
#include "world/World.h"

#include <string>
#include <vector>

namespace starter {

// The grid the game plays on, and the part of it the start view shows in full
// (0-based grid positions, first and last column and row).
const Point gridSize(layout::gridWidth, layout::gridHeight);
const uint32_t viewLeft = 150, viewTop = 125, viewRight = 202, viewBottom = 160;

// One pattern of the starter world. After `period` generations it looks as it
// did, moved by (dx, dy) cells: (0, 0) for the oscillators and the gun, whose
// gliders leave its box.
struct Pattern {
    std::string name;
    uint32_t left, top; // 0-based grid position of the picture's top-left corner
    int period;
    int dx, dy;
    std::vector<std::string> rows; // 'x' alive, '.' dead; all rows equally long
};

// Every pattern of the starter world, in placement order.
const std::vector<Pattern>& patterns();

// Sets the live cells of every pattern in an empty world of gridSize.
void build(World& world);

} // namespace starter

#endif
