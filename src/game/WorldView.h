// The window onto the grid: it owns the World and its History, shows part of
// the world in a rectangle of the display surface, keeps the player's cursor
// between margins, scrolls and zooms, and advances the world on its own
// generation timer.
//
// Coordinates: the view counts grid positions from 0, so visible column i and
// row j show grid position (viewOffset.x + i, viewOffset.y + j), which is the
// World's 1-based cell (viewOffset.x + i + 1, viewOffset.y + j + 1). The
// cursor is a visible column and row; it stands on grid position
// viewOffset + cursor. Positions and counts are non-negative and compared as
// unsigned values; deltas are -1, 0 or +1 per axis.
//
// Along each axis on its own, the cells the view shows whole stay inside the
// grid (viewOffset + wholeCells <= size), except along an axis where the grid
// is shorter than that: there the view shows it from its first cell
// (viewOffset 0) and does not scroll. So the grid's last column and row can be
// brought wholly into view, and beyond them the view shows the world's edge:
// a mid-grey area without grid lines. Every read, scroll, zoom, undo and
// rewind keeps to this rule.
//
// The cursor stays in its area: the visible cells less a margin along each
// side, except that where the view cannot scroll further towards a side, the
// area reaches the grid's first or last cell on that side. So the cursor
// reaches every cell of the grid, and never stands beyond it.
//
// Every change the player makes to the world through the view (a cell
// switched, an edit of several cells, Clear, a random fill, a read, a rewind)
// keeps an undo step first, and undo takes the newest back (History.h).
#ifndef LIFE_WORLD_VIEW_H
#define LIFE_WORLD_VIEW_H

#include "patterns/Pattern.h"
#include "world/History.h"
#include "world/Point.h"
#include "world/World.h"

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
    // a generation every 100 ms, the timer due at once, no undo steps and no
    // rewind point. The history keeps the game's bounds (History.h).
    WorldView(SDL_Surface* screen, const ViewRect& rect, const Point& gridSize);
    ~WorldView();

    // One frame: a generation first if the timer is due and the view is not
    // paused (the timer is re-armed either way, see below), then the white
    // cells, grey grid lines, black live cells, the mid-grey edge beyond the
    // grid and the red cursor frame, all clipped to the view's rectangle and
    // the surface.
    //
    // The timer keeps to its period on average: a due timer is re-armed one
    // period after the deadline it met, or one period from now when that is
    // already past (after a pause or a long frame), so at most one generation
    // comes in a frame and none are caught up.
    //
    // The grid, the cells and the edge are copied into the surface a row of
    // pixels at a time from rows prepared with SDL_FillRect once per cell size
    // (again after a failure); surfaces whose pixels are not whole bytes get
    // only the fills. The cursor is filled every frame. A failed fill writes a
    // line to standard error and drawing goes on.
    void draw();

    void setPaused(bool paused);
    bool isPaused() const { return paused; }
    // One generation now, paused or not; the next automatic one is a full
    // period away.
    void stepNow();
    // Generations one after another, paused or not, until `ms` milliseconds
    // of the game's clock have passed since the call or `most` (at least 1)
    // were made; returns how many were made. The timer is left alone.
    uint32_t fastForward(uint32_t ms, uint32_t most);
    // Milliseconds between automatic generations. A new period counts from the
    // next time the timer is re-armed; a pending deadline stays.
    void setPeriod(uint32_t ms) { period = ms; }
    uint32_t getPeriod() const { return period; }

    uint32_t population() const { return world.getPopulation(); }
    // Generations since the world was last emptied or replaced (World.h).
    uint32_t generation() const { return world.getGeneration(); }
    // Width times height of the grid.
    uint32_t cellCount() const;
    // Kills every cell and starts the count from 0, as an undo step; the
    // rewind point goes. Offset, cursor, zoom, pause and timer stay.
    void clear();
    // Replaces the grid with a random soup (World::fillRandom with
    // `divisor`), as an undo step; the rewind point goes. Offset, cursor,
    // zoom, pause and timer stay.
    void fillRandom(uint32_t divisor);

    // Takes back the newest undo step: the world (its size, cells and count)
    // as it stood before that change, placed as after a read when its size
    // differs. Pauses. False, nothing changed, when there is no step.
    bool undo();
    // Back to the rewind point (see History.h), as an undo step; placed as
    // after a read when its size differs. Pauses. False, nothing changed,
    // when there is no rewind point.
    bool rewind();
    // Starts an edit of several cells (setVisibleCell) that undo takes back as
    // one step: keeps the world as it stands as an undo step.
    void beginEdit();
    // Forgets every undo step and the rewind point.
    void forgetHistory() { history.clear(); }
    // Whether a change went ahead without its undo step since the last call
    // (memory ran out, or the world is too large to keep copies of); the
    // question clears it.
    bool takeUndoStepLost() { return history.takeStepLost(); }
    const History& getHistory() const { return history; }

    // Moves the cursor by `delta`. Where the x part would leave the cursor's
    // area, the view scrolls by the whole delta instead (and the cursor
    // stays); where only the y part would, the cursor keeps its x move and
    // the view scrolls by the whole delta. Returns false when a needed scroll
    // was refused (the cursor then stands on the grid's edge).
    bool moveCursor(const Point& delta);
    // Moves the offset by `delta` if the view keeps to its rule (above) on
    // both axes, and brings the cursor back into its new area; otherwise
    // changes nothing and returns false.
    bool scrollView(const Point& delta);
    // Changes the cell size (pixels) if the new visible area keeps to the
    // view's rule from the current offset; the cursor then returns to its
    // start, or the nearest cell of its area. The offset is never moved to
    // make a zoom fit.
    bool setCellSize(const Point& size);
    // Switches the cell under the cursor, as an undo step.
    void toggleCellAtCursor();
    // Makes visible cell `cell` (column and row from the view's top-left
    // cell) alive or dead; a cell beyond the grid is left alone. No undo step
    // of its own: see beginEdit.
    void setVisibleCell(const Point& cell, bool alive);
    // Puts the cursor on visible cell `cell`, or on the cell of the cursor
    // area nearest to it; the view does not move.
    void placeCursor(const Point& cell);
    // Makes the pattern's live cells alive with its top-left cell on grid
    // position (left, top), which may lie before the grid (see placePattern
    // in PatternWorld.h), as one undo step. Returns how many cells fell
    // beyond the grid's edge and were left out.
    uint32_t placePattern(const Pattern& pattern, int32_t left, int32_t top);
    // The cursor's red frame again, over whatever was drawn after the frame
    // (a floating pattern), clipped to the view's rectangle and the surface.
    void drawCursorOnTop();

    const World& getWorld() const { return world; }
    ViewRect getViewRect() const { return viewRect; }
    Point getCellSize() const { return cellSize; }
    // Cells the view shows, whole or in part, and those it shows whole.
    Point getVisibleCells() const { return visibleCells; }
    Point getWholeCells() const { return wholeCells; }
    CursorArea getCursorArea() const { return cursorArea; }
    Point getCursor() const { return cursor; }
    Point getViewOffset() const { return viewOffset; }
    uint32_t getNextGenerationTime() const { return nextGenerationTime; }

    // Reads the world (see its reader in WorldFormat.h), as an undo step; the
    // rewind point goes. After a good read the offset is placed along each
    // axis on its own: 0 where the grid's cells fit whole into the view, else
    // the grid's centre, moved back as far as the view needs to keep to its
    // rule. Zoom, pause and timer are untouched, and the cursor moves only
    // as far as its new area needs; after a bad read nothing of the view, its
    // world or its history changes.
    friend std::istream& operator>>(std::istream& in, WorldView& view);

private:
    // The layout for the cell size: visible and whole cells, the margin, the
    // cursor at its start; then the cursor's area.
    void updateLayout();
    // The cursor's area for the offset, and the cursor brought into it.
    void updateCursorArea();
    // After the world was replaced (undo, rewind, read): placed as after a
    // read when its size changed, the cursor brought into its area.
    void worldReplaced(const Point& oldSize);
    // One generation, with the rewind point taken first when it is due.
    void generate();
    bool isGenerationDue();
    // Visible columns and rows for a cell size, from the view's pixel size:
    // shown whole or in part, or whole only.
    Point visibleFor(const Point& size) const;
    Point wholeFor(const Point& size) const;
    // Fills a rectangle of `surface` (the screen, or the prepared rows), or
    // writes a line to standard error; false when it failed.
    bool fill(SDL_Surface* surface, SDL_Rect rect, Uint32 color);
    // Makes `rows` hold, for the current cell size: row 0 a grid line across
    // the view, row 1 the view's cell rows with every cell dead, row 2 with
    // every cell alive, row 3 the edge's grey. False when a fill failed or the
    // surface was not had.
    bool prepareRows();
    // The view's rectangle inside the screen, or false when nothing of it is.
    bool visibleArea(SDL_Rect& area) const;
    void drawGridAndCells(const SDL_Rect& area);
    void drawCursor();

    SDL_Surface* screen; // borrowed
    // Owned: four rows of pixels as wide as the view, in the screen's pixel
    // format (see prepareRows); null until the first frame makes them.
    SDL_Surface* rows;
    Point rowsCellSize; // the cell size `rows` were prepared for; (0, 0): none
    ViewRect viewRect;
    Point cellSize;
    Point visibleCells;
    Point wholeCells;
    World world;
    History history;
    uint32_t lineWidth;
    uint32_t margin;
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
