// The cells of a bounded grid as bits, and the generation rule computed on
// many of them at once.
//
// The grid is W x H cells inside a dead border, columns 0..W+1 and rows
// 0..H+1 as in the World. Each row is rowUnits() units of unitBits bits
// (a unit is one BitWord, or 128 bits' worth where the step uses vectors),
// and the row's columns are dealt out over its units like cards: column x is
// bit x / rowUnits() of unit x % rowUnits(). So the west neighbours of all
// the cells in a unit are the bits of the unit before it, and the east
// neighbours those of the unit after it, bit for bit; only the first and
// the last unit of a row need their neighbours shifted by one bit. Within a
// unit, bit b is bit b % wordBits of its word b / wordBits.
//
// Between operations every border bit and every bit past column W+1 is 0;
// whoever writes cells keeps it so (setCell refuses the border).
//
// The handheld steps 32-bit words (an ARMv4T has no population count, no
// count of leading zeros and no misaligned loads, and needs none here);
// elsewhere the machine's word, unless LIFE_STEP_WORD32 asks for 32 bits, or
// 128-bit vectors where the compiler offers SSE2 (unless LIFE_PORTABLE_STEP).
#ifndef LIFE_BIT_GRID_H
#define LIFE_BIT_GRID_H

#include "world/Point.h"
#include "world/Topology.h"

class Rule;

#include <stddef.h>
#include <stdint.h>

#if defined(LIFE_STEP_WORD32)
typedef uint32_t BitWord;
#else
typedef unsigned long BitWord; // 32 bits on the handheld, 64 on a 64-bit desktop
#endif

#if defined(__SSE2__) && !defined(LIFE_PORTABLE_STEP)
#define LIFE_BIT_VECTORS 1 // units of 128 bits, stepped with SSE2
#else
#define LIFE_BIT_VECTORS 0
#endif

// A rectangle of grid cells, 1-based and inclusive: minX..maxX by minY..maxY.
struct CellBox {
    uint32_t minX;
    uint32_t minY;
    uint32_t maxX;
    uint32_t maxY;
};

class BitGrid {
public:
    enum {
        wordBits = sizeof(BitWord) * 8,
#if LIFE_BIT_VECTORS
        unitWords = 16 / sizeof(BitWord),
#else
        unitWords = 1,
#endif
        unitBits = unitWords * wordBits
    };

    // A grid of no cells; allocate gives it its size.
    BitGrid();
    ~BitGrid();

    // Whether a grid of `size` can be addressed at all: each side at least 1,
    // every column and row, border included, counts in 32 bits, and its words
    // fit in size_t. Such a size may still fail for want of memory.
    static bool isAddressable(const Point& size);
    // Replaces the grid with one of size.x columns and size.y rows, every cell
    // dead. False when the size is not addressable or memory runs out; the
    // grid is then left as it was.
    bool allocate(const Point& size);
    // Exchanges everything with `other`.
    void swap(BitGrid& other);
    // Makes this grid a copy of `source` (allocated), cell for cell and of its
    // size. A grid of the same size is copied into without allocating; else
    // false when the new size's memory cannot be had, and the grid is left as
    // it was.
    bool copyFrom(const BitGrid& source);
    // Bytes of memory the grid's cells take, with the row the step keeps
    // aside and the row of the fingerprint's sums: (H + 4) rows of
    // rowUnits() units. 0 before the first allocate.
    size_t bytes() const {
        return cells != 0 ? stride * (static_cast<size_t>(size.y) + 4) * sizeof(BitWord) : 0;
    }

    // (W, H); (0, 0) before the first allocate.
    Point getSize() const {
        return size;
    }
    // Units in each row: enough for W + 2 bits.
    size_t rowUnits() const {
        return units;
    }
    // Row y (0..H+1): rowUnits() * unitWords words. Valid until the grid is
    // replaced.
    const BitWord* row(uint32_t y) const {
        return cells + static_cast<size_t>(y) * stride;
    }
    // Where column x (0..W+1) lies in a row: the word and the bit in it.
    size_t wordOf(uint32_t x) const {
        return (x % units) * unitWords + (x / units) / wordBits;
    }
    unsigned bitOf(uint32_t x) const {
        return (x / units) % wordBits;
    }
    // Cell (x, y), x in 0..W+1 and y in 0..H+1.
    bool cell(uint32_t x, uint32_t y) const {
        return ((row(y)[wordOf(x)] >> bitOf(x)) & 1) != 0;
    }
    // Makes cell (x, y), 1-based inside the grid, alive or dead. A position
    // outside 1..W by 1..H is left alone.
    void setCell(uint32_t x, uint32_t y, bool alive);
    // Every cell dead.
    void clear();
    // Live cells in the whole grid.
    uint32_t countLive() const {
        return countLive(1, size.y);
    }
    // Live cells in rows firstRow..lastRow (1 <= firstRow <= lastRow <= H).
    uint32_t countLive(uint32_t firstRow, uint32_t lastRow) const;
    // A hash of the live cells and their places, where every live cell lies
    // in rows firstRow..lastRow (1 <= firstRow <= lastRow <= H): the same
    // value for grids of the same size and the same live cells, whatever the
    // rows given, in one build of the game (the value depends on the unit
    // the step works on). Different grids can give the same value, rarely.
    // About two operations a word of those rows.
    uint32_t fingerprint(uint32_t firstRow, uint32_t lastRow) const;
    // The first and last column and row holding a live cell, as a box; false
    // (and `extent` untouched) when no cell lives.
    bool liveExtent(CellBox& extent) const;

    // One generation by `rule`, computed in place inside `box`. `box` must
    // lie inside the grid and hold every live cell with the ring of grid
    // cells around it (so every cell outside it stays dead), and be the whole
    // grid for a rule with births on no neighbours (B0). On a bounded grid
    // the cells beyond the edge count as dead and stay dead. On a torus they
    // are the cells of the opposite edge, and `box` must span every column
    // when it reaches the first or the last, and every row when it reaches
    // the first or the last (World::step widens it so): the border then holds
    // copies of the opposite edge for the step's time, and is dead again
    // after it. Afterwards `box` has grown exactly as it would by growing it
    // around each new live cell in turn, each side by one cell past the cell
    // it reaches, never past the grid: a side moves only where a new live
    // cell lies on it. The live cells are not counted (countLive does). When
    // `fingerprint` is not null, the new grid's fingerprint (see
    // fingerprint()) is computed on the way and stored there. Allocates
    // nothing. The grid must have been allocated.
    void step(CellBox& box, const Rule& rule, uint32_t* fingerprint,
              Topology topology = TOPOLOGY_BOUNDED);

private:
    // Units in a row and words in a row for `size`; false when not addressable.
    static bool rowLayout(const Point& size, size_t& units, size_t& stride);
    bool rowHasLive(uint32_t y) const;
    // Copies the torus's opposite edges into the border before a step over
    // `box` (see step), and clears the border rows again after it.
    void wrapBorder(const CellBox& box);
    void clearBorderRows();
    bool columnHasLive(uint32_t x, uint32_t firstRow, uint32_t lastRow) const;

    BitWord* cells;  // owned: H + 2 rows from row 0
    BitWord* saved;  // owned: one row, where the step keeps an old row
    BitWord* hashes; // owned: one row, the fingerprint's sums for each word place
    Point size;
    size_t units;  // units in a row
    size_t stride; // words in a row

    BitGrid(const BitGrid&);
    BitGrid& operator=(const BitGrid&);
};

// Reads the cells of one row in column order, a step at a time, with no
// division on the way (cell() divides by the units in a row).
class BitRowReader {
public:
    // Stands on column x (0..W+1) of row y (0..H+1).
    BitRowReader(const BitGrid& grid, uint32_t y, uint32_t x)
        : words(grid.row(y)), units(grid.rowUnits()), unit(x % units),
          bitWord((x / units) / BitGrid::wordBits), shift((x / units) % BitGrid::wordBits) {}

    bool isAlive() const {
        return ((words[unit * BitGrid::unitWords + bitWord] >> shift) & 1) != 0;
    }
    // Moves to the next column; cells past column W+1 are not to be read.
    void next() {
        if (++unit == units) {
            unit = 0;
            if (++shift == BitGrid::wordBits) {
                shift = 0;
                ++bitWord;
            }
        }
    }

private:
    const BitWord* words;
    size_t units;
    size_t unit;    // the column's unit
    size_t bitWord; // its bit's word within the unit
    unsigned shift; // and place in that word
};

namespace bitrow {

// Calls visit(bits, i) for the words of a row's columns first..end-1 that
// lie in the units u with u % 2^shift == firstUnit % 2^shift, those units'
// columns being 2^shift apart from a first column's: bit j of `bits` is
// the column at place i + j * units / 2^shift, a place counting the first
// column's every 2^shift-th column from 0, and bits past the columns are 0.
// `first` is unit firstUnit, bit firstBit; `end` is unit endUnit, bit
// endBit (first <= end <= the row's columns); units is a multiple of
// 2^shift. Words with no set bit among the columns may be left out. Each
// word of those units is read once.
template <typename Visit>
void visitUnitWords(const BitWord* words, size_t units, uint32_t shift, size_t firstUnit,
                    uint32_t firstBit, size_t endUnit, uint32_t endBit, Visit& visit) {
    const size_t unitStep = static_cast<size_t>(1) << shift;
    const uint32_t placeStride = static_cast<uint32_t>(units >> shift);
    // A unit's bit places run from firstBit (one more before firstUnit) to
    // endBit (one more before endUnit): the same for all units of each run
    // between 0, firstUnit, endUnit and the row's end, whose places follow
    // one another. The runs' bounds are worked out once a row, so that a
    // unit whose places lie in one word costs a read, a shift and a mask.
    const size_t low = firstUnit < endUnit ? firstUnit : endUnit;
    const size_t high = firstUnit < endUnit ? endUnit : firstUnit;
    const size_t bounds[4] = {0, low, high, units};
    for (int run = 0; run < 3; ++run) {
        // The run's first unit among those visited (unsigned wrap-around
        // keeps the remainder right: unitStep is a power of 2).
        size_t unit = bounds[run] + ((firstUnit - bounds[run]) & (unitStep - 1));
        const size_t runEnd = bounds[run + 1];
        if (unit >= runEnd) {
            continue;
        }
        const uint32_t firstPlace = unit < firstUnit ? firstBit + 1 : firstBit;
        const uint32_t end = unit < endUnit ? endBit + 1 : endBit;
        if (firstPlace >= end) {
            continue;
        }
        uint32_t i = static_cast<uint32_t>(
            (unit < firstUnit ? units + unit - firstUnit : unit - firstUnit) >> shift);
        const uint32_t inWord = firstPlace % BitGrid::wordBits;
        if (inWord + (end - firstPlace) <= BitGrid::wordBits) {
            const size_t word = firstPlace / BitGrid::wordBits;
            const BitWord mask = end - firstPlace < BitGrid::wordBits
                                     ? (static_cast<BitWord>(1) << (end - firstPlace)) - 1
                                     : ~static_cast<BitWord>(0);
            for (; unit < runEnd; unit += unitStep, ++i) {
                const BitWord bits = (words[unit * BitGrid::unitWords + word] >> inWord) & mask;
                if (bits != 0) {
                    visit(bits, i);
                }
            }
            continue;
        }
        for (; unit < runEnd; unit += unitStep, ++i) {
            uint32_t place = i;
            uint32_t bit = firstPlace;
            while (bit < end) {
                const uint32_t at = bit % BitGrid::wordBits;
                const uint32_t wordEnd = bit - at + BitGrid::wordBits;
                const uint32_t last = end < wordEnd ? end : wordEnd;
                BitWord bits = words[unit * BitGrid::unitWords + bit / BitGrid::wordBits] >> at;
                if (last - bit < BitGrid::wordBits) {
                    bits &= (static_cast<BitWord>(1) << (last - bit)) - 1;
                }
                if (bits != 0) {
                    visit(bits, place);
                }
                place += (last - bit) * placeStride;
                bit = last;
            }
        }
    }
}

} // namespace bitrow

// Visits the live cells of one span of columns, row after row, in column
// order. Where the span lies in a row's units is worked out once, with a
// division, so that each row costs one word read per column and no division:
// the columns with one bit place are consecutive, one in each unit.
class BitSpanReader {
public:
    // Columns first..first+count-1 (all within 0..W+1) of `grid`'s rows; the
    // grid is borrowed, and must not be replaced while the reader is used.
    BitSpanReader(const BitGrid& grid, uint32_t first, uint32_t count)
        : grid(grid), units(grid.rowUnits()), count(count), firstUnit(first % grid.rowUnits()),
          firstBit(static_cast<uint32_t>(first / grid.rowUnits())),
          endUnit((first + count) % grid.rowUnits()),
          endBit(static_cast<uint32_t>((first + count) / grid.rowUnits())) {}

    // Places in the span from one bit of a word given to visitWords to the next.
    uint32_t stride() const { return static_cast<uint32_t>(units); }

    // Calls visit(i) for each live cell of the span in row y (0..H+1), from
    // left to right, i being the cell's place in the span (0..count-1).
    template <typename Visit>
    void visitLive(uint32_t y, Visit& visit) const {
        const BitWord* const words = grid.row(y);
        size_t unit = firstUnit;
        uint32_t bit = firstBit;
        uint32_t i = 0;
        while (i < count) {
            // The span's columns at this bit place: from `unit` to the last unit.
            const uint32_t end =
                count - i < units - unit ? count : i + static_cast<uint32_t>(units - unit);
            const BitWord* word = words + unit * BitGrid::unitWords + bit / BitGrid::wordBits;
            const BitWord mask = static_cast<BitWord>(1) << (bit % BitGrid::wordBits);
            for (; i < end; ++i, word += BitGrid::unitWords) {
                if ((*word & mask) != 0) {
                    visit(i);
                }
            }
            unit = 0;
            ++bit;
        }
    }

    // Calls visit(bits, i) for the span's cells in row y (0..H+1) a word of
    // the grid at a time, in no particular order: bit j of `bits` is the cell
    // at place i + j * stride() in the span (0..count-1), and bits past the
    // span are 0. A word with no live cell of the span may be left out. A
    // cell costs a shift and a test there, where visitLive costs a word read
    // and a test for each; each word of the row is read once.
    template <typename Visit>
    void visitWords(uint32_t y, Visit& visit) const {
        bitrow::visitUnitWords(grid.row(y), units, 0, firstUnit, firstBit, endUnit, endBit, visit);
    }

private:
    const BitGrid& grid;
    size_t units;      // units in a row
    uint32_t count;    // columns in the span
    size_t firstUnit;  // the span's first column: its unit
    uint32_t firstBit; // and its bit place in that unit
    size_t endUnit;    // the column after the span: its unit
    uint32_t endBit;   // and its bit place

    BitSpanReader(const BitSpanReader&);
    BitSpanReader& operator=(const BitSpanReader&);
};

// Visits the live blocks of a span of columns, for a view that shows a block
// of 2^shift x 2^shift cells as one pixel: a block lives when any of its
// cells lives. Each cell word of a block row is read once: the block's rows
// are ORed word by word, then each column with the 2^shift - 1 columns after
// it, by ORing the row with itself moved by 1, 2, 4, ... columns (a column
// further on is the next unit, or the first unit one bit higher), a word
// operation for each word and no loop over a block's cells.
class BitBlockReader {
public:
    // Blocks whose first columns are first + i * 2^shift, i in 0..count-1,
    // each within 0..W+1 (a block may reach past W+1: those columns are
    // dead); shift at least 1. `scratch` (borrowed) holds
    // scratchWords(grid) words, which each visit overwrites.
    BitBlockReader(const BitGrid& grid, uint32_t first, uint32_t count, uint32_t shift,
                   BitWord* scratch)
        : grid(grid), units(grid.rowUnits()), count(count), shift(shift),
          firstUnit(first % grid.rowUnits()),
          firstBit(static_cast<uint32_t>(first / grid.rowUnits())),
          endUnit(afterLastBlock(first, count, shift) % grid.rowUnits()),
          endBit(static_cast<uint32_t>(afterLastBlock(first, count, shift) / grid.rowUnits())),
          rowBits(scratch), moved(scratch + grid.rowUnits() * BitGrid::unitWords) {}

    // Words of scratch the reader needs for `grid`.
    static size_t scratchWords(const BitGrid& grid) {
        return 2 * grid.rowUnits() * BitGrid::unitWords;
    }

    // Calls visit(i) for each live block of the span whose rows are
    // top..top+rows-1 (rows at least 1, all within 0..H+1), from left to
    // right, i being the block's place in the span (0..count-1).
    template <typename Visit>
    void visitLive(uint32_t top, uint32_t rows, Visit& visit) const {
        orRows(top, rows);
        size_t unit = firstUnit;
        uint32_t bit = firstBit;
        const size_t step = static_cast<size_t>(1) << shift;
        for (uint32_t i = 0; i < count; ++i) {
            if (((rowBits[unit * BitGrid::unitWords + bit / BitGrid::wordBits] >>
                  (bit % BitGrid::wordBits)) &
                 1) != 0) {
                visit(i);
            }
            unit += step;
            while (unit >= units) {
                unit -= units;
                ++bit;
            }
        }
    }

    // Whether visitWords serves this reader: a row's units are a whole
    // number of blocks wide, so that a unit holds the first columns of
    // blocks at every bit place or at none.
    bool visitsWords() const { return (units & ((static_cast<size_t>(1) << shift) - 1)) == 0; }
    // Places in the span from one bit of a word given to visitWords to the next.
    uint32_t stride() const { return static_cast<uint32_t>(units >> shift); }

    // Calls visit(bits, i) for the span's blocks whose rows are
    // top..top+rows-1 (as visitLive) a word at a time, in no particular
    // order: bit j of `bits` is the block at place i + j * stride() in the
    // span (0..count-1), set when the block lives, and bits past the span
    // are 0; a word with no live block may be left out. Only when
    // visitsWords(). A block costs a shift and a test there.
    template <typename Visit>
    void visitWords(uint32_t top, uint32_t rows, Visit& visit) const {
        orRows(top, rows);
        bitrow::visitUnitWords(rowBits, units, shift, firstUnit, firstBit, endUnit, endBit, visit);
    }

private:
    // The column after the first column of the last of `count` blocks.
    static size_t afterLastBlock(uint32_t first, uint32_t count, uint32_t shift) {
        return count == 0 ? first : first + (static_cast<size_t>(count - 1) << shift) + 1;
    }
    // rowBits: bit for column x set when a cell of columns x..x+2^shift-1 in
    // rows top..top+rows-1 lives (columns past W+1 count as dead).
    void orRows(uint32_t top, uint32_t rows) const;

    const BitGrid& grid;
    size_t units;      // units in a row
    uint32_t count;    // blocks in the span
    uint32_t shift;    // a block is 2^shift cells each way
    size_t firstUnit;  // the span's first column: its unit
    uint32_t firstBit; // and its bit place in that unit
    size_t endUnit;    // the column after the last block's first: its unit
    uint32_t endBit;   // and its bit place
    BitWord* rowBits;  // borrowed scratch: a row's words
    BitWord* moved;    // borrowed scratch: a row's words

    BitBlockReader(const BitBlockReader&);
    BitBlockReader& operator=(const BitBlockReader&);
};

#endif
