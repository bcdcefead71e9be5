// The simulated universe: a bounded grid of W x H cells advanced by Conway's
// rule (birth on exactly 3 live neighbours, survival on 2 or 3). Everything
// beyond the edge is permanently dead; nothing wraps around.
//
// Cells are addressed from 1 (columns 1..W, rows 1..H) inside a border of dead
// cells, so the eight neighbours of every grid cell can be read without a range
// test. Each cell is one byte, 1 for alive and 0 for dead.
//
// Between operations these invariants hold, and anything that writes cells must
// keep them:
//   1. every border byte of the current generation and every byte of the spare
//      buffer is 0;
//   2. every cell byte is 0 or 1;
//   3. the population is the number of live cells;
//   4. 1 <= minX <= maxX <= W and 1 <= minY <= maxY <= H;
//   5. the bounding box holds every live cell together with the ring of grid
//      cells around it: every cell that can be alive next generation.
// The box never shrinks while stepping; only clear, recomputeBounds and the
// operations built on them make it smaller. It always holds the centre cell.
//
// The world's text format lives in WorldFormat.h; the step's kernels in
// WorldStep.h.
#ifndef LIFE_WORLD_H
#define LIFE_WORLD_H

#include "Point.h"

#include <stdint.h>

class World {
public:
    // Builds a world of size.x columns and size.y rows (each at least 2), all
    // cells dead, population 0, the box reset to the centre cell. Running out
    // of memory here is fatal: the game cannot start without its grid.
    explicit World(const Point& size);
    ~World();

    // One generation by Conway's rule, computed inside the bounding box only.
    // Allocates nothing.
    void step();
    // Every cell dead, population 0, box reset to the centre cell.
    void clear();
    // Box reset to the centre cell, then grown around every live cell; the
    // population is not touched.
    void recomputeBounds();
    // Grows the box around the live cell (x, y), 1-based, inside the grid.
    void growBounds(uint32_t x, uint32_t y);
    // Replaces the grid with (W * H) / divisor - 1 random draws of live cells
    // (a cell may be drawn twice), seeded from the calendar clock.
    // divisor must lie in 1..W*H.
    void fillRandom(uint32_t divisor);
    // Switches cell (x, y), 1-based, between dead and alive, keeping the
    // population and the box right: a birth grows the box, a death leaves it.
    // A cell outside 1..W by 1..H is left alone.
    void toggleCell(uint32_t x, uint32_t y);
    // Makes cell (x, y), 1-based, alive or dead, keeping the population and the
    // box right as toggleCell does. A cell outside 1..W by 1..H is left alone.
    void setCell(uint32_t x, uint32_t y, bool alive);
    // Whether cell (x, y) is alive; x in 0..W+1 and y in 0..H+1, where the
    // border reads dead.
    bool isAlive(uint32_t x, uint32_t y) const { return cells[y][x] != 0; }

    // Replaces the grid with an empty one of newSize.x columns and newSize.y
    // rows (each at least 2): population 0, the box reset to the new centre
    // cell. Returns false, leaving the world exactly as it was, when the size
    // is not addressable or its memory cannot be had.
    bool setSize(const Point& newSize);
    // Whether a world of `size` can be addressed at all: every column and row,
    // border included, counts in 32 bits, so does the number of cells W * H,
    // and its buffers' byte counts fit in size_t. Such a size may still fail
    // for want of memory.
    static bool isAddressable(const Point& size);

    Point getSize() const { return size; }
    uint32_t getPopulation() const { return population; }
    // (W/2, H/2), rounded down: the cell the reset box holds.
    Point getCenter() const { return Point(size.x / 2, size.y / 2); }
    uint32_t getMinX() const { return minX; }
    uint32_t getMinY() const { return minY; }
    uint32_t getMaxX() const { return maxX; }
    uint32_t getMaxY() const { return maxY; }

    // Row y (0..H+1) of the current generation: W + 2 bytes, border included.
    // Valid until the next step, clear or read; do not keep it across them.
    const unsigned char* cellRow(uint32_t y) const { return cells[y]; }
    // Row y (0..H+1) of the spare buffer, all zero between operations.
    const unsigned char* spareRow(uint32_t y) const { return nextCells[y]; }

private:
    typedef unsigned char** CellBuffer;

    // H + 2 rows of W + 2 zero bytes each; null when memory runs out (nothing
    // is left allocated then).
    static CellBuffer allocateBuffer(const Point& size);
    static void releaseBuffer(CellBuffer buffer, const Point& size);
    static void zeroBuffer(CellBuffer buffer, const Point& size);

    void resetBounds();
    void swapBuffers();

    CellBuffer nextCells; // where step builds the next generation
    CellBuffer cells;     // the current generation
    Point size;           // (W, H)
    uint32_t population;
    uint32_t minX;
    uint32_t minY;
    uint32_t maxX;
    uint32_t maxY;

    World(const World&);
    World& operator=(const World&);
};

#endif
