// The window onto the grid, without drawing it: which part of the grid a
// rectangle of the display shows at which cell size, where the player's
// cursor stands, scrolling and zoom, and the mapping between the display's
// pixels and the cells shown. The drawing, the floating pattern and the
// desktop's mouse all take their geometry from here.
//
// Coordinates: the viewport counts grid positions from 0, so visible column i
// and row j show grid position (offset.x + i, offset.y + j), which is the
// World's 1-based cell (offset.x + i + 1, offset.y + j + 1). The cursor is a
// visible column and row; it stands on grid position offset + cursor.
// Positions and counts are non-negative and compared as unsigned values;
// deltas are -1, 0 or +1 per axis.
//
// Pixels: each cell is getCellSize() pixels with a grid line of
// getLineWidth() pixels above and left of it; visible column 0 starts at the
// view rectangle's left edge with its grid line.
//
// Along each axis on its own, the cells the view shows whole stay inside the
// grid (offset + wholeCells <= size), except along an axis where the grid is
// shorter than that: there the view shows it from its first cell (offset 0)
// and does not scroll. So the grid's last column and row can be brought
// wholly into view, and beyond them the view shows the world's edge. Every
// operation keeps to this rule.
//
// The cursor stays in its area: the visible cells less a margin along each
// side, except that where the view cannot scroll further towards a side, the
// area reaches the grid's first or last cell on that side. So the cursor
// reaches every cell of the grid, and never stands beyond it.
#ifndef LIFE_VIEWPORT_H
#define LIFE_VIEWPORT_H

#include "world/Point.h"

#include <stdint.h>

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

// A pixel of the display, from its top-left corner; negative before it.
struct Pixel {
    int32_t x;
    int32_t y;
};

class Viewport {
public:
    // The view in `rect` (at least one pixel more than a grid line each way)
    // onto a grid of `gridSize` cells: cells of 5 x 5 pixels with grid lines
    // `lineWidth` pixels wide, the top-left visible cell at the grid's
    // centre, the cursor at its start.
    Viewport(const ViewRect& rect, const Point& gridSize, uint32_t lineWidth);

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
    // Changes the cell size (pixels, each side at least 1) if the new visible
    // area keeps to the rule from the current offset; the cursor then returns
    // to its start, or the nearest cell of its area. The offset is never
    // moved to make a zoom fit.
    bool setCellSize(const Point& size);
    // Puts the cursor on visible cell `cell`, or on the cell of the cursor
    // area nearest to it; the view does not move.
    void placeCursor(const Point& cell);
    // A grid of `size` was read: the offset is placed along each axis on its
    // own, 0 where the grid's cells fit whole into the view, else the grid's
    // centre, moved back as far as the view needs to keep to its rule. The
    // cursor moves only as far as its new area needs.
    void placeAfterRead(const Point& size);
    // The grid was replaced by one of `size` (an undo, a rewind): placed as
    // after a read when its size differs; the cursor brought into its area.
    void gridReplaced(const Point& size);

    // The visible cell that game pixel `pixel` falls in, each cell owning the
    // grid lines above and left of it: true, with `cell` set, when the pixel
    // lies in the view's rectangle and the cell inside the grid; else false
    // and `cell` untouched.
    bool cellAt(const Pixel& pixel, Point& cell) const;
    // The first pixel of visible cell (column, row), right of and below its
    // grid lines; the cell's inside is getCellSize() from there. Cells before
    // the view (negative) and beyond it follow the same pitch.
    Pixel cellCorner(int32_t column, int32_t row) const {
        const Pixel corner = {
            static_cast<int32_t>(rect.x + lineWidth) + column * static_cast<int32_t>(pitch.x),
            static_cast<int32_t>(rect.y + lineWidth) + row * static_cast<int32_t>(pitch.y)};
        return corner;
    }
    // The part of the view's rectangle inside a surface of width x height
    // pixels; false (and `area` untouched) when nothing of it is.
    bool visibleArea(uint32_t width, uint32_t height, ViewRect& area) const;
    // The visible columns and rows that show grid cells (the rest show the
    // world's edge), whole or in part.
    Point shownGridCells() const;
    // Grid position (from 0) of visible cell `cell`.
    Point gridPosition(const Point& cell) const {
        return Point(offset.x + cell.x, offset.y + cell.y);
    }

    ViewRect getViewRect() const { return rect; }
    Point getGridSize() const { return grid; }
    Point getCellSize() const { return cellSize; }
    uint32_t getLineWidth() const { return lineWidth; }
    // Pixels from one cell to the next: the cell size plus a grid line.
    Point getPitch() const { return pitch; }
    // Cells the view shows, whole or in part, and those it shows whole.
    Point getVisibleCells() const { return visibleCells; }
    Point getWholeCells() const { return wholeCells; }
    CursorArea getCursorArea() const { return cursorArea; }
    Point getCursor() const { return cursor; }
    Point getViewOffset() const { return offset; }

private:
    // The layout for the cell size: visible and whole cells, the margin, the
    // cursor at its start; then the cursor's area.
    void updateLayout();
    // The cursor's area for the offset, and the cursor brought into it.
    void updateCursorArea();
    // Visible columns and rows for a cell size, from the view's pixel size:
    // shown whole or in part, or whole only.
    Point visibleFor(const Point& size) const;
    Point wholeFor(const Point& size) const;

    ViewRect rect;
    Point grid; // the grid's size in cells
    uint32_t lineWidth;
    Point cellSize;
    Point pitch;
    Point visibleCells;
    Point wholeCells;
    uint32_t margin;
    CursorArea cursorArea;
    Point cursor;
    Point offset;

    Viewport(const Viewport&);
    Viewport& operator=(const Viewport&);
};

#endif
