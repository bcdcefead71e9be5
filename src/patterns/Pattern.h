// A Life pattern held in memory, as the pattern files describe it: a size, the
// live cells, a name and comment lines. Every pattern format reads into it and
// writes from it, and placing a pattern into the world starts from it.
//
// Cells are counted from the pattern's top-left corner, from 0: column x in
// 0..width-1, row y in 0..height-1. The live cells are kept in row-major order
// (row by row, left to right within a row), each once. The size may be larger
// than the live cells need (a file can declare empty margins) but never
// smaller, and neither side exceeds MAX_SIDE.
//
// Memory grows with what is added and comes from new (std::nothrow): four
// bytes a live cell, in a store less than twice as large as the cells need
// (and, for the moment it grows, the one before), so a caller that adds cells
// only inside an area it has bounded bounds the memory too.
#ifndef LIFE_PATTERN_H
#define LIFE_PATTERN_H

#include "world/Point.h"
#include "world/Rule.h"
#include "world/Topology.h"

#include <stddef.h>
#include <stdint.h>

class Pattern {
public:
    enum {
        // The longest side a pattern may have, in cells.
        MAX_SIDE = 65535
    };

    // What a comment line says.
    enum CommentKind {
        DESCRIPTION, // anything about the pattern
        AUTHOR       // who found it, and when
    };

    // An empty pattern: size 0 x 0, no cells, no name, no comments, no rule
    // and no grid.
    Pattern();
    ~Pattern();

    // Back to an empty pattern; the memory is returned.
    void clear();
    // Becomes a copy of `other` (not this pattern): its size, cells, name,
    // comments, rule and grid, in memory of its own. False when memory runs out, and the
    // pattern is then empty.
    bool assign(const Pattern& other);

    // (width, height) in cells.
    Point getSize() const { return size; }
    // The number of live cells.
    uint32_t getPopulation() const { return cellCount; }
    // Live cell `index` (0..population-1) as (column, row), in row-major order.
    Point getCell(uint32_t index) const {
        return Point(cells[index] & 0xffffu, cells[index] >> 16);
    }
    // Whether (x, y) is a live cell; false outside the pattern. Binary search.
    bool isAlive(uint32_t x, uint32_t y) const;
    // The index of the first live cell at or after (x, y) in row-major order
    // (x at most MAX_SIDE, y below it), or the population when none is.
    // Binary search.
    uint32_t firstCellFrom(uint32_t x, uint32_t y) const;

    // The pattern's name, "" when it has none.
    const char* getName() const { return name != 0 ? name : ""; }
    uint32_t getCommentCount() const { return commentCount; }
    // Comment line `index` (0..count-1), in the order added, and its kind.
    const char* getComment(uint32_t index) const { return commentText + commentStarts[index] + 1; }
    CommentKind getCommentKind(uint32_t index) const {
        return commentText[commentStarts[index]] == 'A' ? AUTHOR : DESCRIPTION;
    }

    // The rule the pattern's file names (an RLE's header, a world file's rule
    // line); hasRule() is false where it names none, and getRule() is then
    // Conway's.
    bool hasRule() const { return ruleGiven; }
    const Rule& getRule() const { return rule; }
    void setRule(const Rule& newRule) {
        rule = newRule;
        ruleGiven = true;
    }
    // The world the file asks for, where it names one (an RLE rule's
    // ":T<width>,<height>" or ":P<width>,<height>", a world file's size and
    // topology): hasGrid() false where it names none. A side of 0 is
    // unbounded along that axis.
    bool hasGrid() const { return gridGiven; }
    Topology getGridTopology() const { return gridTopology; }
    Point getGridSize() const { return gridSize; }
    void setGrid(Topology topology, const Point& newSize) {
        gridTopology = topology;
        gridSize = newSize;
        gridGiven = true;
    }

    // --- Building a pattern (the readers' side) ---

    // Sets the size; each side at most MAX_SIDE. Cells outside the new size
    // are the caller's to avoid: finishCells grows the size to hold them.
    void setSize(const Point& newSize) { size = newSize; }
    // Adds the live cell (x, y), each coordinate below MAX_SIDE, in any order.
    // False when memory runs out; the pattern is as it was then. Until
    // finishCells, the cells stay in the order added and may repeat.
    bool addCell(uint32_t x, uint32_t y);
    // Puts the cells in row-major order, drops repeats, and grows the size to
    // hold every cell. Allocates nothing.
    void finishCells();
    // Sets the name from `length` bytes of `text` (not NUL-terminated); see
    // addComment for how the text is cleaned. False when memory runs out; the
    // name is as it was then.
    bool setName(const char* text, size_t length);
    // Appends a comment line from `length` bytes of `text`. Control bytes
    // (NUL included) become '?', tabs become spaces, and white space at both
    // ends is dropped, so a line shows as one line anywhere. False when memory
    // runs out; the comments are as they were then.
    bool addComment(CommentKind kind, const char* text, size_t length);
    // White space of any kind: ' ', '\t', a line end, '\v' or '\f'. What a
    // pattern trims from its names and comments.
    static bool isSpace(int c);

    // Replaces the size and cells with those of `source` (no name, no
    // comments, no rule, no grid: this pattern's go). False when memory runs out; the pattern
    // is then empty.
    bool copyCellsFrom(const Pattern& source);
    // The same, but only the part of `source` in its top-left `limit`
    // columns and rows: the size cut to the limit on each side, the cells
    // beyond it left out.
    bool copyCellsFrom(const Pattern& source, const Point& limit);
    // Cuts the size down to the live cells' bounding box, moving them so that
    // it starts at (0, 0); 0 x 0 without live cells. In place.
    void trimToCells();

    // --- Turning a pattern over (the stamping side) ---
    // Each expects finished cells (see finishCells) and keeps them so.

    // A quarter turn clockwise: (x, y) goes to (height-1-y, x) and the sides
    // swap. Takes a buffer of one word per cell and per column for the time of
    // the call; false when that memory runs out, and the pattern is unchanged.
    bool rotateClockwise();
    // A quarter turn the other way: (x, y) goes to (y, width-1-x); as above.
    bool rotateAnticlockwise();
    // Left and right exchanged: (x, y) goes to (width-1-x, y). In place.
    void mirrorLeftRight();
    // Top and bottom exchanged: (x, y) goes to (x, height-1-y). In place.
    void mirrorTopBottom();

private:
    // Rebuilds the cells turned a quarter, sorted by counting on the new rows.
    bool rotate(bool clockwise);

    Point size;
    Rule rule;
    bool ruleGiven;
    Topology gridTopology;
    Point gridSize;
    bool gridGiven;
    // Live cells packed as y << 16 | x, so that row-major order is the order
    // of the numbers. Owned; cellCapacity words, cellCount of them used.
    uint32_t* cells;
    uint32_t cellCount;
    size_t cellCapacity;
    // NUL-terminated, or null for no name. Owned.
    char* name;
    // Every comment as one kind byte ('A' author, 'D' description), its text
    // and a NUL; commentStarts holds where each begins. Both owned.
    char* commentText;
    size_t commentBytes;
    size_t commentTextCapacity;
    uint32_t* commentStarts;
    uint32_t commentCount;
    size_t commentStartCapacity;

    Pattern(const Pattern&);
    Pattern& operator=(const Pattern&);
};

#endif
