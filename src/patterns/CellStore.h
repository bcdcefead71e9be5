// The live cells of a pattern as a file gives them one by one at signed
// 32-bit positions (Life 1.05's blocks, Life 1.06's lines), before the
// pattern's top-left corner is known: their span held to a limit as they
// come, and a cell given again dropped once the store fills, so that memory
// stays in step with the distinct cells however often the file repeats them.
#ifndef LIFE_CELL_STORE_H
#define LIFE_CELL_STORE_H

#include "patterns/Pattern.h"
#include "world/Point.h"

#include <stddef.h>
#include <stdint.h>

class CellStore {
public:
    // A cell as the file gives it.
    struct Cell {
        int32_t x, y;
    };

    enum Adding {
        ADDED,
        TOO_WIDE, // the cells would span more columns than the limit's width
        TOO_TALL, // or more rows than its height
        NO_MEMORY // memory ran out; the store is as it was
    };

    // An empty store whose cells may span at most `limit` (each side at most
    // Pattern::MAX_SIDE). A store that clips (`clip`) never refuses a cell
    // for its place: it keeps only the cells within `limit` from the least x
    // and the least y given so far, and drops the rest. The least only falls,
    // so a cell beyond the limit once is beyond it for good: those a new
    // least leaves beyond it are dropped when the store fills and in
    // moveInto, and the store stays bounded by the limit's area.
    explicit CellStore(const Point& limit, bool clip = false);
    ~CellStore() { delete[] cells; }

    // Adds the live cell (x, y). Memory: eight bytes a cell, in a store below
    // four times the distinct cells (or 16).
    Adding add(int32_t x, int32_t y);
    // Whether a cell was given more than once so far, and the first found
    // (valid only when one was): repeats are found when the store fills and
    // in moveInto, not as each cell comes.
    bool hasRepeat() const { return repeated; }
    Cell firstRepeat() const { return repeat; }
    // Adds every distinct cell to `pattern`, moved so that the least x and
    // the least y are 0, and finishes the pattern's cells. False when memory
    // runs out.
    bool moveInto(Pattern& pattern);
    // The span of every cell given so far, kept or dropped, in columns and
    // rows (0 x 0 before the first; at most 2^32 - 1 a side).
    Point wholeSpan() const;

private:
    // Sorts the cells and drops repeats, noting the first; a store that
    // clips first drops the cells beyond the limit from (left, top).
    void dropRepeats(int32_t left, int32_t top);
    // Whether (x, y) lies within the limit from (left, top).
    bool within(int32_t x, int32_t y, int32_t left, int32_t top) const {
        // Unsigned differences: they cannot overflow 32 bits.
        return static_cast<uint32_t>(x) - static_cast<uint32_t>(left) < limit.x &&
               static_cast<uint32_t>(y) - static_cast<uint32_t>(top) < limit.y;
    }

    const Point limit;
    const bool clip;
    bool any; // a cell was given: the least and most x and y hold
    Cell* cells; // owned; capacity cells, count of them used
    size_t count;
    size_t capacity;
    int32_t minX, maxX, minY, maxY;
    bool repeated;
    Cell repeat;

    CellStore(const CellStore&);
    CellStore& operator=(const CellStore&);
};

#endif
