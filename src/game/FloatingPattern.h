// The pattern the player is placing: read from its file, or a copy of cells
// the player took from the world (Selecting.h), it floats over the
// world view with its centre cell on the cursor, drawn in a colour of its own
// over the live and dead cells alike, until it is placed into the world or
// put away. The stick moves it as it moves the cursor; it turns and mirrors
// in place.
//
// Held by its centre rather than its top-left cell, a pattern stays under the
// player's eye on a d-pad: a quarter turn keeps its middle where it was
// (within half a cell where a side is of even length), where a pattern held by
// a corner would swing away, and it can be pushed over any edge by half its
// size. The centre cell is (width / 2, height / 2), rounded down.
//
// Owns its pattern; borrows the display surface.
#ifndef LIFE_FLOATING_PATTERN_H
#define LIFE_FLOATING_PATTERN_H

#include "patterns/Pattern.h"
#include "patterns/PatternFormat.h"
#include "patterns/PatternWorld.h"

#include <stddef.h>
#include <stdint.h>

#include <SDL.h>

class Viewport;
class WorldView;

class FloatingPattern {
public:
    enum {
        // The largest file taken, in bytes, and the most a compressed one
        // may inflate to: far more than any pattern that fits the game's
        // world needs, little enough to read at once.
        MAX_FILE_BYTES = 4 * 1024 * 1024
    };

    // Nothing floats. `screen` is the surface the view draws into.
    explicit FloatingPattern(SDL_Surface* screen);
    ~FloatingPattern();

    // Reads the file at `path` (see readPatternFileToFit; at most
    // MAX_FILE_BYTES, no larger than `limit` cells as it stands or turned a
    // quarter, `turned` saying which) and lets it float. False, with `error`
    // set and nothing floating, when it cannot be read or holds no live cell.
    bool take(const char* path, const Point& limit, PatternError& error, bool& turned);
    // Lets a copy of `cells` (their size and live cells) float, no more of
    // it than its top-left `limit` columns and rows (Pattern::copyCellsFrom).
    // False, with nothing floating, when memory for the copy ran out.
    bool take(const Pattern& cells, const Point& limit);
    // Nothing floats any more; the pattern's memory is given back.
    void putAway();
    bool isFloating() const { return floating; }
    const Pattern& getPattern() const { return pattern; }

    // A quarter turn either way about the centre; false, with the pattern as
    // it was, when memory for the turn ran out.
    bool turnClockwise();
    bool turnAnticlockwise();
    // Left and right exchanged.
    void mirror();

    // The grid position (counted from 0) of the pattern's top-left cell while
    // its centre cell stands on the cell the viewport's cursor acts on
    // (Viewport::cursorTarget); before the grid's first
    // column or row (negative) where it hangs over the left or top edge.
    void topLeft(const Viewport& viewport, int32_t& left, int32_t& top) const;
    // Draws the cells of the floating pattern that the viewport shows within
    // the grid over the frame the view has drawn, each cell's inside (as the
    // viewport places it; zoomed out, its block's pixel) in the floating
    // colour (below; the grid lines stay), clipped to the view's rectangle: cells beyond the grid's
    // edge, which placing leaves out, are not drawn. Nothing when nothing floats. Costs, for each
    // of the pattern's rows in view, a binary search, a row of pixels per cell shown and a copy of
    // the row's span for each other pixel row. The view's cursor must be drawn again afterwards
    // (WorldView::drawCursorOnTop).
    void draw(const Viewport& viewport);
    // Makes the pattern's cells alive where it floats (see
    // WorldView::placePattern), over the world or as a stamp (getMode); it
    // floats no more. Returns how many cells fell beyond the grid's edge and
    // were left out.
    uint32_t place(WorldView& view);
    // How place puts the pattern into the world (PatternWorld.h): over it at
    // first, kept from one pattern to the next.
    void setMode(PlaceMode placeMode) { mode = placeMode; }
    PlaceMode getMode() const { return mode; }

    // The colour of the floating cells, red, green and blue: a blue unlike
    // the view's white, grey, black and red.
    enum { FLOAT_RED = 30, FLOAT_GREEN = 110, FLOAT_BLUE = 235 };

private:
    SDL_Surface* screen; // borrowed
    Pattern pattern;
    bool floating;
    PlaceMode mode;

    FloatingPattern(const FloatingPattern&);
    FloatingPattern& operator=(const FloatingPattern&);
};

#endif
