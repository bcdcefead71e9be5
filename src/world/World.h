// The simulated universe: a grid of W x H cells advanced by a Life-like rule
// (Rule.h; Conway's, birth on exactly 3 live neighbours and survival on 2 or
// 3, unless set otherwise). Its topology (Topology.h) says what lies beyond
// the edge: on a bounded grid (a new world's) everything there is
// permanently dead; on a torus each edge's neighbours are the cells of the
// opposite edge.
//
// Cells are addressed from 1 (columns 1..W, rows 1..H) inside a border of dead
// cells, so the eight neighbours of every grid cell exist. The cells are bits
// of a BitGrid (BitGrid.h), which also computes the generations.
//
// Between operations these invariants hold, and anything that writes cells must
// keep them:
//   1. every border bit, and every bit past the last column, is 0;
//   2. the population is the number of live cells;
//   3. 1 <= minX <= maxX <= W and 1 <= minY <= maxY <= H;
//   4. the bounding box holds every live cell together with the ring of grid
//      cells around it: every cell that can be alive next generation.
// The box never shrinks while stepping; only clear, recomputeBounds and the
// operations built on them make it smaller. It always holds the centre cell.
// On a torus the box is kept the same way (its ring cut at the edges), and a
// step over a box that reaches an edge first widens it to every column, or
// every row, of that axis, since the cells there touch the opposite edge.
//
// The world counts its generations: step adds one, and every operation that
// empties or replaces the grid (clear, setSize, fillRandom, and so a read)
// starts the count again from 0. Copies carry the count with the cells.
//
// The world's text format lives in WorldFormat.h.
#ifndef LIFE_WORLD_H
#define LIFE_WORLD_H

#include "world/BitGrid.h"
#include "world/Point.h"
#include "world/Rule.h"
#include "world/Topology.h"

#include <stdint.h>

class World {
public:
    // Builds a world of size.x columns and size.y rows (each at least 2), all
    // cells dead, population 0, the box reset to the centre cell. Running out
    // of memory here is fatal: the game cannot start without its grid.
    explicit World(const Point& size);
    ~World();

    // One generation by the world's rule, computed in place inside the
    // bounding box only (the whole grid for a rule with births on no
    // neighbours, which first grows the box to the grid), and one more on the
    // generation count (which wraps around after 2^32 - 1). Allocates
    // nothing.
    void step();
    // The rule the steps follow; a new world follows Conway's. Setting one
    // always succeeds and changes nothing else: the cells, the box and the
    // generation count stay. Copies (copyFrom, copyOf, swap) carry the rule.
    void setRule(const Rule& newRule) { rule = newRule; }
    const Rule& getRule() const { return rule; }
    // What lies beyond the edge; a new world is bounded. Setting it always
    // succeeds and changes nothing else. Copies carry it, as the rule.
    void setTopology(Topology newTopology) { topology = newTopology; }
    Topology getTopology() const { return topology; }
    // Every cell dead, population 0, box reset to the centre cell, generation
    // count 0.
    void clear();
    // Box reset to the centre cell, then grown around every live cell; the
    // population is not touched.
    void recomputeBounds();
    // Grows the box around the live cell (x, y), 1-based, inside the grid.
    void growBounds(uint32_t x, uint32_t y);
    // Replaces the grid with (W * H) / divisor - 1 random draws of live cells
    // (a cell may be drawn twice), seeded from the calendar clock; the
    // generation count starts again from 0. divisor must lie in 1..W*H.
    void fillRandom(uint32_t divisor);
    // Switches cell (x, y), 1-based, between dead and alive, keeping the
    // population and the box right: a birth grows the box, a death leaves it.
    // A cell outside 1..W by 1..H is left alone.
    void toggleCell(uint32_t x, uint32_t y);
    // Makes cell (x, y), 1-based, alive or dead, keeping the population and the
    // box right as toggleCell does. A cell outside 1..W by 1..H is left alone.
    void setCell(uint32_t x, uint32_t y, bool alive);
    // Whether cell (x, y) is alive; x in 0..W+1 and y in 0..H+1, where the
    // border reads dead. It costs a division: to read many cells, read rows
    // with a BitRowReader on getCells().
    bool isAlive(uint32_t x, uint32_t y) const { return grid.cell(x, y); }

    // Replaces the grid with an empty one of newSize.x columns and newSize.y
    // rows (each at least 2): population 0, the box reset to the new centre
    // cell, generation count 0. Returns false, leaving the world exactly as it
    // was, when the size is not addressable or its memory cannot be had.
    bool setSize(const Point& newSize);

    // Makes this world a copy of `source`: its size, cells, population, box,
    // generation count, rule and topology. A world of the same size is copied into without
    // allocating; else false when the new size's memory cannot be had, and
    // the world is left exactly as it was.
    bool copyFrom(const World& source);
    // A new world holding a copy of `source` (see copyFrom), or null when its
    // memory cannot be had. The caller owns it.
    static World* copyOf(const World& source);
    // Exchanges everything with `other`; allocates nothing.
    void swap(World& other);
    // Bytes of memory the world's cells take (BitGrid::bytes).
    size_t bytes() const { return grid.bytes(); }
    // Whether a world of `size` can be addressed at all: every column and row,
    // border included, counts in 32 bits, so does the number of cells W * H
    // (the population and the view's count are 32-bit), and its bits fit in
    // memory's address range. Such a size may still fail for want of memory.
    static bool isAddressable(const Point& size) {
        return BitGrid::isAddressable(size) && size.y <= 0xffffffffu / size.x;
    }

    Point getSize() const { return grid.getSize(); }
    // Live cells. A step leaves them uncounted: the first call after it
    // counts them (some 7 instructions for every 32 cells of the box's rows
    // on the handheld), later ones return the count.
    uint32_t getPopulation() const;
    // A hash of the live cells and their places (BitGrid::fingerprint):
    // worlds of the same size with the same live cells give the same value,
    // whatever their rule, box or history, in one build of the game. Two
    // different worlds can give the same value, rarely: compare the cells
    // where that matters. The first call after a change other than a step
    // reads the box's rows (some two operations a word); once it has been
    // asked for, every later step computes it on the way, for about as much
    // again inside the step's walk.
    uint32_t fingerprint() const;
    // Generations since the grid was last emptied or replaced.
    uint32_t getGeneration() const { return generation; }
    // (W/2, H/2), rounded down: the cell the reset box holds.
    Point getCenter() const { return Point(getSize().x / 2, getSize().y / 2); }
    uint32_t getMinX() const { return minX; }
    uint32_t getMinY() const { return minY; }
    uint32_t getMaxX() const { return maxX; }
    uint32_t getMaxY() const { return maxY; }

    // The cells, for whoever reads many of them (see BitGrid.h for their
    // layout). Valid until the size changes.
    const BitGrid& getCells() const { return grid; }

private:
    // A world of no cells at all, which only copyOf makes and fills.
    World();
    void resetBounds();

    BitGrid grid; // the cells
    Rule rule;
    Topology topology;
    mutable uint32_t population; // meaningful while populationKnown
    mutable bool populationKnown;
    mutable uint32_t hash; // the fingerprint, meaningful while hashKnown
    mutable bool hashKnown;
    mutable bool hashWanted; // steps compute the fingerprint on the way
    uint32_t generation;
    uint32_t minX;
    uint32_t minY;
    uint32_t maxX;
    uint32_t maxY;

    World(const World&);
    World& operator=(const World&);
};

#endif
