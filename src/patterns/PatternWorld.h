// Patterns and the world: the world's live area taken as a pattern, and a
// pattern's cells made alive in the world. The world is asked only its size
// and its cells, and written only through toggleCell.
//
// Positions in the world are grid positions counted from 0, as the view counts
// them: grid position (x, y) is the world's 1-based cell (x + 1, y + 1).
#ifndef LIFE_PATTERN_WORLD_H
#define LIFE_PATTERN_WORLD_H

#include "patterns/Pattern.h"
#include "world/Point.h"
#include "world/World.h"

#include <stdint.h>

// The smallest rectangle holding every live cell: its top-left grid position
// and its size; size 0 x 0 (and position 0, 0) when nothing lives.
void findLiveArea(const World& world, Point& topLeft, Point& size);

// Replaces the pattern with the world's live area: its size and its cells,
// without a name or comments. False, with the pattern empty, when memory runs
// out or a side of the area is longer than Pattern::MAX_SIDE.
bool captureLiveArea(const World& world, Pattern& pattern);

// Replaces the pattern with the cells of the world's area of `size` from grid
// position `topLeft` (the part beyond the grid reads dead): the pattern has
// that size, dead margins and all, and no name or comments. False, with the
// pattern empty, when memory runs out or a side is longer than
// Pattern::MAX_SIDE.
bool captureArea(const World& world, const Point& topLeft, const Point& size, Pattern& pattern);

// How a pattern goes into the world: its live cells added to what lives
// there (over), or the whole of its rectangle written, so that its dead cells
// clear what lies beneath (a stamp).
enum PlaceMode { PLACE_OVER, PLACE_STAMP };

// Makes every live cell of the pattern alive in the world, its top-left corner
// on grid position `at`; cells already alive stay so. On a bounded grid the
// cells that fall outside it are dropped; returns how many were. On a torus
// they land around the edges, and none is dropped.
uint32_t placePattern(World& world, const Pattern& pattern, const Point& at);
// The same with the top-left corner on grid position (left, top), which may
// lie before the grid's first column or row: the pattern then hangs over the
// left or top edge, and the cells there are dropped too (on a torus they
// land around the edges). As a stamp, the rectangle's cells inside the grid
// (on a torus, around its edges) are first made dead.
uint32_t placePattern(World& world, const Pattern& pattern, int32_t left, int32_t top,
                      PlaceMode mode = PLACE_OVER);

#endif
