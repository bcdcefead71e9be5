// The window onto the grid: it owns the World, shows part of it in a rectangle
// of the display surface, keeps the player's cursor between margins, scrolls
// and zooms, and advances the world on its own generation timer.
//
// Coordinates: the view counts grid positions from 0, so visible column i and
// row j show grid position (viewOffset.x + i, viewOffset.y + j), which is the
// World's 1-based cell (viewOffset.x + i + 1, viewOffset.y + j + 1). The
// cursor is a visible column and row; it stands on grid position
// viewOffset + cursor. Positions and counts are non-negative and compared as
// unsigned values; deltas are -1, 0 or +1 per axis.
//
// Along each axis on its own, the visible area stays inside the grid
// (viewOffset + visibleCells <= size), except along an axis where the grid is
// shorter than the view: there the view shows it from its first cell
// (viewOffset 0) and white beyond it, and does not scroll. Every read, scroll
// and zoom keeps to this rule.
#ifndef LIFE_WORLD_VIEW_H
#define LIFE_WORLD_VIEW_H

#include "Pattern.h"
#include "Point.h"
#include "World.h"

#include <iosfwd>
#include <stdint.h>

#include <SDL.h>

// A rectangle of the display surface, in pixels.
struct ViewRect {
    uint32_t x;
    uint32_t y;
    uint32_t width;
    uint32_t height;
};

// Where the cursor may stand, in visible cells: minX <= x < maxX, minY <= y < maxY.
struct CursorArea {
    uint32_t minX;
    uint32_t minY;
    uint32_t maxX;
    uint32_t maxY;
};

class WorldView {
public:
    // Builds the view on `screen` (borrowed; it belongs to SDL) in `rect`, with
    // a world of `gridSize` cells: cells of 5 x 5 pixels, 1-pixel grid lines,
    // the top-left visible cell at the grid's centre, running (not paused),
    // a generation every 100 ms, the timer due at once.
    WorldView(SDL_Surface* screen, const ViewRect& rect, const Point& gridSize);
    ~WorldView();

    // One frame: a generation first if the timer is due and the view is not
    // paused (the timer is re-armed either way, from now), then the white
    // cells, grey grid lines, black live cells and the red cursor frame, all
    // clipped to the view's rectangle and the surface.
    //
    // The grid and the cells are copied into the surface a row of pixels at a
    // time from rows prepared with SDL_FillRect once per cell size (again
    // after a failure); surfaces whose pixels are not whole bytes get only the
    // fills. The cursor is filled every frame. A failed fill writes a line to
    // standard error and drawing goes on.
    void draw();

    void setPaused(bool paused);
    bool isPaused() const { return paused; }
    // One generation now, paused or not; the next automatic one is a full
    // period away.
    void stepNow();
    // Milliseconds between automatic generations. A new period counts from the
    // next time the timer is re-armed; a pending deadline stays.
    void setPeriod(uint32_t ms) { period = ms; }
    uint32_t getPeriod() const { return period; }

    uint32_t population() const { return world.getPopulation(); }
    // Width times height of the grid.
    uint32_t cellCount() const;
    // Kills every cell; offset, cursor, zoom, pause and timer stay.
    void clear() { world.clear(); }

    // Moves the cursor by `delta`. Where the x part would enter a margin, the
    // view scrolls by the whole delta instead (and the cursor stays); where
    // only the y part would, the cursor keeps its x move and the view scrolls
    // by the whole delta. Returns false when a needed scroll was refused.
    bool moveCursor(const Point& delta);
    // Moves the offset by `delta` if the view keeps to its rule (above) on
    // both axes; otherwise changes nothing and returns false.
    bool scrollView(const Point& delta);
    // Changes the cell size (pixels) if the new visible area keeps to the
    // view's rule from the current offset; the cursor then returns to its
    // start. The offset is never moved to make a zoom fit.
    bool setCellSize(const Point& size);
    // Switches the cell under the cursor; does nothing where the cursor stands
    // beyond the grid (possible where the grid is shorter than the view).
    void toggleCellAtCursor();
    // Makes visible cell `cell` (column and row from the view's top-left
    // cell) alive or dead; a cell beyond the grid is left alone.
    void setVisibleCell(const Point& cell, bool alive);
    // Puts the cursor on visible cell `cell`, or on the cell of the cursor
    // area nearest to it; the view does not move.
    void placeCursor(const Point& cell);
    // Makes the pattern's live cells alive with its top-left cell on grid
    // position (left, top), which may lie before the grid (see placePattern
    // in PatternWorld.h). Returns how many cells fell beyond the grid's edge
    // and were left out.
    uint32_t placePattern(const Pattern& pattern, int32_t left, int32_t top);
    // The cursor's red frame again, over whatever was drawn after the frame
    // (a floating pattern), clipped to the view's rectangle and the surface.
    void drawCursorOnTop();

    const World& getWorld() const { return world; }
    ViewRect getViewRect() const { return viewRect; }
    Point getCellSize() const { return cellSize; }
    Point getVisibleCells() const { return visibleCells; }
    CursorArea getCursorArea() const { return cursorArea; }
    Point getCursor() const { return cursor; }
    Point getViewOffset() const { return viewOffset; }
    uint32_t getNextGenerationTime() const { return nextGenerationTime; }

    // Reads the world (see its reader in WorldFormat.h). After a good read the
    // offset is placed along each axis on its own: 0 where the grid fits into
    // the view, else the grid's centre, moved back as far as the view needs
    // to stay inside the grid. Zoom, cursor, pause and timer are untouched;
    // after a bad read nothing of the view or its world changes.
    friend std::istream& operator>>(std::istream& in, WorldView& view);

private:
    void updateLayout();
    bool isGenerationDue();
    // Visible columns and rows for a cell size, from the view's pixel size.
    Point visibleFor(const Point& size) const;
    // Fills a rectangle of `surface` (the screen, or the prepared rows), or
    // writes a line to standard error; false when it failed.
    bool fill(SDL_Surface* surface, SDL_Rect rect, Uint32 color);
    // Makes `rows` hold, for the current cell size: row 0 a grid line across
    // the view, row 1 the view's cell rows with every cell dead, row 2 with
    // every cell alive. False when a fill failed or the surface was not had.
    bool prepareRows();
    // The view's rectangle inside the screen, or false when nothing of it is.
    bool visibleArea(SDL_Rect& area) const;
    void drawGridAndCells(const SDL_Rect& area);
    void drawCursor();

    SDL_Surface* screen; // borrowed
    // Owned: three rows of pixels as wide as the view, in the screen's pixel
    // format (see prepareRows); null until the first frame makes them.
    SDL_Surface* rows;
    Point rowsCellSize; // the cell size `rows` were prepared for; (0, 0): none
    ViewRect viewRect;
    Point cellSize;
    Point visibleCells;
    World world;
    uint32_t lineWidth;
    CursorArea cursorArea;
    Point cursor;
    Point viewOffset;
    bool paused;
    uint32_t period;
    uint32_t nextGenerationTime;

    WorldView(const WorldView&);
    WorldView& operator=(const WorldView&);
};

// Writes the world only; nothing of the view is saved.
std::ostream& operator<<(std::ostream& out, const WorldView& view);

#endif
