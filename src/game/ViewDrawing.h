// The world view's frame on SDL: the part of the world a viewport shows, in
// the viewport's rectangle of the display surface, with its grid lines, the
// world's edge beyond the grid and the cursor's frame. It takes its geometry
// from the Viewport and reads the cells through BitGrid's own readers.
//
// Colours: white dead cells, grey (204) grid lines, black live cells, a
// mid-grey (168) edge without grid lines beyond the grid, a red cursor frame,
// a purple selection frame.
// Zoomed out, a pixel is black when any cell of its block lives.
//
// Borrows the display surface; owns the rows of pixels it copies from and
// the block reader's scratch words.
#ifndef LIFE_VIEW_DRAWING_H
#define LIFE_VIEW_DRAWING_H

#include "play/Viewport.h"
#include "world/BitGrid.h"
#include "world/Point.h"
#include "world/World.h"

#include <SDL.h>

class ViewDrawing {
public:
    // Draws into `screen` (borrowed; it belongs to SDL or to the frontend).
    explicit ViewDrawing(SDL_Surface* screen);
    ~ViewDrawing();

    // The frame of `world` as `viewport` shows it: the white cells, grey grid
    // lines, black live cells, the mid-grey edge beyond the grid and the red
    // cursor frame, all clipped to the view's rectangle and the surface.
    //
    // The grid, the cells and the edge are copied into the surface a row of
    // pixels at a time from rows prepared with SDL_FillRect once per cell size
    // (again after a failure); surfaces whose pixels are not whole bytes get
    // only the fills. The cursor is filled every frame. A failed fill writes a
    // line to standard error and drawing goes on. The viewport's rectangle
    // keeps its width from one frame to the next.
    void draw(const Viewport& viewport, const World& world);
    // The cursor's red frame again, over whatever was drawn after the frame
    // (a floating pattern), clipped to the view's rectangle and the surface.
    void drawCursorOnTop(const Viewport& viewport);
    // The selection's frame, when there is one, over whatever was drawn (its
    // colour below), then the cursor's again: a line a grid line wide over
    // the grid lines around the selected cells, or without grid lines a
    // pixel wide just outside them (zoomed out, their blocks), each side
    // drawn where it falls in the view. Four fills at most, whatever the
    // selection's size.
    void drawSelection(const Viewport& viewport);

    // The selection frame's colour, red, green and blue: a purple unlike the
    // view's white, greys, black and red and the floating pattern's blue.
    enum { SELECTION_RED = 190, SELECTION_GREEN = 0, SELECTION_BLUE = 200 };

private:
    // Fills a rectangle of `surface` (the screen, or the prepared rows), or
    // writes a line to standard error; false when it failed.
    bool fill(SDL_Surface* surface, SDL_Rect rect, Uint32 color);
    // Makes `rows` hold, for the viewport's cell size: row 0 a grid line
    // across the view, row 1 the view's cell rows with every cell dead, row 2
    // with every cell alive, row 3 the edge's grey. False when a fill failed
    // or the surface was not had.
    bool prepareRows(const Viewport& viewport);
    // The view's rectangle inside the screen, or false when nothing of it is.
    bool visibleArea(const Viewport& viewport, SDL_Rect& area) const;
    void drawGridAndCells(const Viewport& viewport, const World& world, const SDL_Rect& area);
    // Zoomed out: a pixel for each block, black where a cell of it lives,
    // through BitBlockReader (no grid lines).
    void drawBlocks(const Viewport& viewport, const World& world, const SDL_Rect& area);
    // Makes blockScratch hold at least `words` words; false (with a line on
    // standard error, the old scratch kept) when memory runs out.
    bool reserveBlockScratch(size_t words);
    void drawCursor(const Viewport& viewport);

    SDL_Surface* screen; // borrowed
    // Owned: four rows of pixels as wide as the view, in the screen's pixel
    // format (see prepareRows); null until the first frame makes them.
    SDL_Surface* rows;
    Point rowsCellSize;       // the cell size `rows` were prepared for; (0, 0): none
    BitWord* blockScratch;    // owned: the block reader's words, or null
    size_t blockScratchWords; // how many blockScratch holds
    // Two 16-bit pixels white or black, for the drawing of 1-pixel cells a
    // pair at a time, in the screen's format (made with the rows).
    Uint32 pairColours[4];

    ViewDrawing(const ViewDrawing&);
    ViewDrawing& operator=(const ViewDrawing&);
};

#endif
